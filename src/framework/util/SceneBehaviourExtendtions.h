// Get-or-add of components, for callers that hold a scene object, a component or a handle.
#pragma once

#include "engine/scene/SceneObject.h"

namespace SceneBehaviourExtendtions {

template <class T>
Engine::Ref<T> GetOrAddComponent(Engine::SceneObject& go) {
    return go.GetOrAddComponent<T>();
}
template <class T>
Engine::Ref<T> GetOrAddComponent(const Engine::Component& component) {
    return component.Owner().GetOrAddComponent<T>();
}

// Switches every object with particles in the tree, also those that are off now.
void SetAllParticleActive(Engine::SceneObject& go, bool active);

}  // namespace SceneBehaviourExtendtions

namespace Corvane::ComponentExtentions {
using SceneBehaviourExtendtions::GetOrAddComponent;
}

namespace SceneObjectUtil {

// The T that is there already, or a new one. Empty when there is no object.
template <class T>
Engine::Ref<T> AddComponent(const Engine::Ref<Engine::SceneObject>& go) {
    return go ? go->GetOrAddComponent<T>() : nullptr;
}

}  // namespace SceneObjectUtil
