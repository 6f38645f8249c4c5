#include "engine/assets/Includes.h"

#include <fmt/format.h>

#include "engine/assets/JsonFields.h"
#include "engine/scene/Template.h"

namespace Engine::SceneFile {
namespace {

// What one file may expand to, its repeats and includes together. Ours expand to a few hundred objects; at these
// bounds a screen of labels takes 150 MB and more than a second to build.
constexpr std::size_t MaxObjects = 50'000;
constexpr std::size_t MaxHeld = 64 << 20;

// Counts every object that the expansion of one file makes, before it is made, also those that a repeat of none
// drops.
struct Expansion {
    const AssetFinder& find;
    std::size_t objects = 0;
    std::size_t held = 0;

    void Make(std::size_t newObjects, std::size_t newBytes) {
        objects += newObjects;
        held += newBytes;
        if (objects > MaxObjects) {
            throw ContentError(fmt::format("repeats and includes make more than {} objects", MaxObjects));
        }
        if (held > MaxHeld) {
            throw ContentError(fmt::format("repeats and includes make more than {} MiB of objects", MaxHeld >> 20));
        }
    }
};

// The object itself and those below it.
std::size_t ObjectsIn(const Json& object) {
    std::size_t objects = 1;
    if (const Json* children = FindMember(object, "children"); children && children->is_array()) {
        for (const Json& child : *children) objects += ObjectsIn(child);
    }
    return objects;
}

Json ExpandAll(const Json& objects, Expansion& expansion);

// Null when there is no such member.
Json TakeOut(Json& object, const char* key) {
    if (!object.is_object()) throw ContentError(std::string("expected an object, found a ") + object.type_name());
    Json member = object.value(key, Json());
    object.erase(key);
    return member;
}

void CollectBelow(Json& object, std::span<const std::string> names, std::vector<Json*>& matches) {
    if (!object.contains("children")) return;
    for (Json& child : object["children"]) {
        const bool named = NameOf(child) == names.front();
        if (named && names.size() == 1) matches.push_back(&child);
        CollectBelow(child, named && names.size() > 1 ? names.subspan(1) : names, matches);
    }
}

void AddChildren(Json& object, const Json& children, Expansion& expansion) {
    if (children.is_null()) return;
    for (Json& child : ExpandAll(children, expansion)) object["children"].push_back(std::move(child));
}

void Override(Json& object, const std::string& path, Json changes, Expansion& expansion) {
    std::vector<Json*> matches;
    CollectBelow(object, Split(path, '/'), matches);
    if (matches.size() != 1) throw ContentError(std::to_string(matches.size()) + " objects have that name");
    AddChildren(*matches.front(), TakeOut(changes, "children"), expansion);
    matches.front()->merge_patch(changes);
}

Json Expand(Json object, Expansion& expansion) {
    expansion.Make(1, 0);
    const Json children = TakeOut(object, "children");
    if (const Json path = TakeOut(object, "include"); !path.is_null()) {
        const auto included =
            Within("include", [&] { return JsonFields::Value<std::shared_ptr<Template>>(path, expansion.find); });
        const Json overrides = TakeOut(object, "override");
        const Json changes = std::exchange(object, ParseContentJson(included->source));
        // Its root becomes the object that includes it, which is counted already.
        expansion.Make(ObjectsIn(object) - 1, HeldBytes(object));
        object.merge_patch(changes);
        for (const auto& item : overrides.items()) {
            Within("override " + item.key(), [&] { Override(object, item.key(), item.value(), expansion); });
        }
    }
    AddChildren(object, children, expansion);
    return object;
}

Json ExpandAll(const Json& objects, Expansion& expansion) {
    if (!objects.is_array()) throw ContentError("expected a list of objects");
    Json expanded = Json::array();
    for (Json object : objects) {
        Within(NameOf(object), [&] {
            const Json repeat = TakeOut(object, "repeat");
            Json copy = Expand(object, expansion);
            if (repeat.is_null()) return expanded.push_back(std::move(copy));
            const std::string name = NameOf(copy);
            const std::size_t objectsEach = ObjectsIn(copy), heldEach = HeldBytes(copy);
            for (int i = 0, count = JsonFields::Value<std::uint16_t>(repeat); i < count; ++i) {
                std::string numbered = ReplaceAll(name, "{0}", std::to_string(i));
                // The first is the object that is there, and the last takes it over.
                if (i > 0) expansion.Make(objectsEach, heldEach + numbered.size());
                copy["name"] = std::move(numbered);
                expanded.push_back(i + 1 < count ? Json(copy) : std::move(copy));
            }
        });
    }
    return expanded;
}

}  // namespace

std::string NameOf(const Json& object) {
    const Json* name = FindMember(object, "name");
    return name ? JsonText(*name) : "";
}

Json ExpandObject(Json object, const AssetFinder& find) {
    Expansion expansion{find};
    return Expand(std::move(object), expansion);
}

Json ExpandList(const Json& objects, const AssetFinder& find) {
    Expansion expansion{find};
    return ExpandAll(objects, expansion);
}

}  // namespace Engine::SceneFile
