// Assignments that tell whether they changed anything, for properties that redraw only then.
#pragma once

#include "engine/base/Math.h"

namespace UI::SetPropertyUtils {

template <class T>
bool SetStruct(T& current, const T& value) {
    if (current == value) return false;
    current = value;
    return true;
}

inline bool SetColor(Engine::Color& current, Engine::Color value) { return SetStruct(current, value); }

// For handles and pointers. Any two empty ones are equal, also when one's object has been destroyed.
template <class T>
bool SetClass(T& current, const T& value) {
    return (current || value) && SetStruct(current, value);
}

}  // namespace UI::SetPropertyUtils
