// Pictures that several screens share.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"

namespace CommonTool {

// The frame of a quality grade from 1 to 5. Any other number names the picture itself. Null when there is none.
std::shared_ptr<Engine::Sprite> GetIcon(int quality);

}  // namespace CommonTool
