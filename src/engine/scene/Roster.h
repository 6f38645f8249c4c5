// The enabled behaviours of one kind, oldest first, for whoever needs them all in every frame without searching the
// scene. A behaviour joins in OnEnable and leaves in OnDisable.
#pragma once

#include <vector>

#include "engine/base/Forever.h"

namespace Engine {

template <class T>
class Roster {
public:
    static void Join(T& member) { Forever<Roster>().members.push_back(&member); }
    static void Leave(T& member) { std::erase(Forever<Roster>().members, &member); }
    // Includes those that are to be destroyed at the end of the frame.
    static const std::vector<T*>& Members() { return Forever<Roster>().members; }

private:
    std::vector<T*> members;
};

}  // namespace Engine
