#include "engine/assets/Includes.h"

#include "engine/assets/JsonFields.h"
#include "engine/scene/Template.h"

namespace Engine::SceneFile {
namespace {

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

void AddChildren(Json& object, const Json& children, const AssetFinder& find) {
    if (children.is_null()) return;
    for (Json& child : ExpandList(children, find)) object["children"].push_back(std::move(child));
}

void Override(Json& object, const std::string& path, Json changes, const AssetFinder& find) {
    std::vector<Json*> matches;
    CollectBelow(object, Split(path, '/'), matches);
    if (matches.size() != 1) throw ContentError(std::to_string(matches.size()) + " objects have that name");
    AddChildren(*matches.front(), TakeOut(changes, "children"), find);
    matches.front()->merge_patch(changes);
}

}  // namespace

std::string NameOf(const Json& object) {
    const Json* name = FindMember(object, "name");
    return name ? JsonText(*name) : "";
}

Json ExpandObject(Json object, const AssetFinder& find) {
    const Json children = TakeOut(object, "children");
    if (const Json path = TakeOut(object, "include"); !path.is_null()) {
        const auto included =
            Within("include", [&] { return JsonFields::Value<std::shared_ptr<Template>>(path, find); });
        const Json overrides = TakeOut(object, "override");
        const Json changes = std::exchange(object, ParseContentJson(included->source));
        object.merge_patch(changes);
        for (const auto& item : overrides.items()) {
            Within("override " + item.key(), [&] { Override(object, item.key(), item.value(), find); });
        }
    }
    AddChildren(object, children, find);
    return object;
}

Json ExpandList(const Json& objects, const AssetFinder& find) {
    if (!objects.is_array()) throw ContentError("expected a list of objects");
    Json expanded = Json::array();
    for (Json object : objects) {
        Within(NameOf(object), [&] {
            const Json repeat = TakeOut(object, "repeat");
            Json copy = ExpandObject(object, find);
            if (repeat.is_null()) return expanded.push_back(std::move(copy));
            const std::string name = NameOf(copy);
            for (int i = 0, count = JsonFields::Value<std::uint16_t>(repeat); i < count; ++i) {
                copy["name"] = ReplaceAll(name, "{0}", std::to_string(i));
                expanded.push_back(copy);
            }
        });
    }
    return expanded;
}

}  // namespace Engine::SceneFile
