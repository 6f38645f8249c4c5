// Object templates, and copying them into the scene.
#pragma once

#include <memory>

#include "engine/assets/Asset.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

// A tree of objects outside the scene, kept to be copied.
class Template : public Asset {
public:
    explicit Template(std::unique_ptr<SceneObject> tree) : root(std::move(tree)) { name = root->name; }

    std::string source;  // Its JSON, for the templates and scenes that include it.

    SceneObject& Root() const { return *root; }

private:
    std::unique_ptr<SceneObject> root;
};

// Copies a template's root, or any object of the scene, to the top level or below `parent`. The copy keeps the name
// and the local placement and takes every described field; references into the original point into the copy.
Ref<SceneObject> Instantiate(SceneObject& original, Ref<SceneObject> parent = {});
// The same, placed in the world before any of its behaviours is created.
Ref<SceneObject> Instantiate(SceneObject& original, Vec3 position, Quat rotation, Ref<SceneObject> parent = {});

}  // namespace Engine
