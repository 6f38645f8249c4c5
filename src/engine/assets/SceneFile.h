// Reads scenes and object templates from their JSON form (docs/content.md). Whatever is wrong in one throws a
// ContentError that names the file and the object.
#pragma once

#include <memory>
#include <string_view>

#include "engine/scene/Template.h"
#include "engine/scene/World.h"

namespace Engine::SceneFile {

// The root is named after the file unless it has a name of its own.
std::shared_ptr<Template> ReadTemplate(std::string_view fileName, std::string_view json, const AssetFinder& find);

// The top-level objects, outside the scene as yet: what a SceneSource builds.
World::Trees ReadScene(std::string_view fileName, std::string_view json, const AssetFinder& find);

}  // namespace Engine::SceneFile
