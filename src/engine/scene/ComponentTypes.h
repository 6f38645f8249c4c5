// The components that scene files may name.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/TypeName.h"
#include "engine/scene/Component.h"

namespace Engine::ComponentTypes {

// Throws when another class already has the name.
void Register(const std::string& name, ComponentFactory factory);

// Each class goes by its own name, without namespaces.
template <class... T>
void Register() {
    (Register(TypeName<T>(), &MakeComponent<T>), ...);
}

// Null for an unknown name.
ComponentFactory Find(std::string_view name);

}  // namespace Engine::ComponentTypes
