// Writes out the shorthands of scene files: "include", "override" and "repeat" (docs/content.md).
#pragma once

#include "engine/assets/Asset.h"
#include "engine/base/Json.h"

namespace Engine::SceneFile {

// One object, or a list of them, without any shorthand left in or below it. Throws ContentError.
Json ExpandObject(Json object, const AssetFinder& find);
Json ExpandList(const Json& objects, const AssetFinder& find);

// Empty when it has none.
std::string NameOf(const Json& object);

}  // namespace Engine::SceneFile
