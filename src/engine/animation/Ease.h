// How a tween, or an animation between two keys, spreads its change over its time.
#pragma once

#include "engine/base/Enum.h"

namespace Engine {

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutQuart, InOutSine, InBack, OutBack, InBounce, OutBounce };
NAME_ENUM(Ease, Linear, InQuad, OutQuad, InOutQuad, OutQuart, InOutSine, InBack, OutBack, InBounce, OutBounce)

// The share of the change that is made at that share of the time, from the easing table (EaseTable.h) but exactly 0 up
// to 0, and exactly 1 from 1 on.
float Eased(Ease ease, float progress);

}  // namespace Engine
