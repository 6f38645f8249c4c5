// Puts a whole tree of scene objects on an engine layer. With the last flag, an object tagged "SCI" is left alone
// together with everything below it. An object with a particle system gets the particle layer.
#pragma once

#include "framework/math/DIReda_Math.h"

namespace UIExt {

using DIReda_Math::SetLayer;
using DIReda_Math::SetLayerRecursively;

}  // namespace UIExt
