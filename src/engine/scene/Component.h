// A part of a scene object. Most components are behaviours (Behaviour.h), which the engine also calls.
#pragma once

#include <memory>

#include "engine/base/Ref.h"

namespace Engine {

class Component;
class Fields;
class RectNode;
class SceneObject;
class Transform;

using ComponentFactory = std::unique_ptr<Component> (*)();

template <class T>
std::unique_ptr<Component> MakeComponent() {
    return std::make_unique<T>();
}

class Component : public Object {
public:
    // None of these is available in a constructor.
    SceneObject& Owner() const { return *owner; }
    Transform& Node() const;
    // Throws when the owner is not an interface rectangle.
    RectNode& Rectangle() const;

    // Lists the values that a scene file may set and that a copy takes over. An override calls its base's first.
    virtual void Describe(Fields&) {}

    // Removes the component at the end of the frame. From now on lookups skip it and it gets no more frames.
    void Destroy();
    // Destroy was called on it, on its owner or on an object above that.
    bool IsDoomed() const;

private:
    friend class SceneObject;
    friend class TreeCopy;
    friend class World;

    SceneObject* owner = nullptr;
    ComponentFactory factory = nullptr;
    bool doomed = false;
};

}  // namespace Engine
