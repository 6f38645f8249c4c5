/*
 * Splits a query into names and an optional index, then tests the objects of a tree against the
 * names; applying the index is left to the caller.
 */
#include "engine/scene/ObjectQuery.h"

#include "engine/base/Parse.h"
#include "engine/base/Strings.h"

namespace Engine {

ObjectQuery::ObjectQuery(std::string_view text) {
    if (const auto mark = text.rfind('#'); mark != text.npos) {
        // Without a number after it the mark stays in the name: "Door#2" gives "Door" and 2,
        // "Door#x" stays whole.
        index = TryParse<std::uint32_t>(text.substr(mark + 1));
        if (index) text = text.substr(0, mark);
    }
    names = Split(text, '/');
}

bool ObjectQuery::Matches(const SceneObject& object) const {
    auto wanted = names.rbegin();
    if (object.name != *wanted++) return false;
    // Levels may be skipped on the way up: "A/C" matches C in A/B/C.
    for (const SceneObject* above = object.Parent(); above && wanted != names.rend(); above = above->Parent()) {
        if (above->name == *wanted) ++wanted;
    }
    return wanted == names.rend();
}

void ObjectQuery::Collect(SceneObject& root, Include include, std::vector<SceneObject*>& matches) const {
    // ForEachInTree does not check the root's own switch.
    if (include == Include::Active && !root.IsActiveSelf()) return;
    root.ForEachInTree(include, [&](SceneObject& object) {
        if (Matches(object)) matches.push_back(&object);
    });
}

}  // namespace Engine
