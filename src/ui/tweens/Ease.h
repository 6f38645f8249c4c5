// The easing table of the interface's own tweens, under the names its callers use.
#pragma once

#include "engine/animation/EaseTable.h"

namespace TweenAni {

using EaseType = Engine::EaseType;
using Ease = Engine::EaseTable;

}  // namespace TweenAni
