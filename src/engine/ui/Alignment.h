// Where something sits in a rectangle that is larger than it.
#pragma once

#include "engine/base/Enum.h"
#include "engine/base/Math.h"

namespace Engine {

enum class Alignment { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
NAME_ENUM(Alignment, TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight)

// The share of the spare room that lies to the left and above.
inline Vec2 LeadingShare(Alignment alignment) {
    const int index = static_cast<int>(alignment);
    return Vec2(index % 3, index / 3) * 0.5f;
}

}  // namespace Engine
