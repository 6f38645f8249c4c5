// Packaged pictures: PNG files that may carry a sprite's pivot and nine-slice border in a chunk of their own.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/render/Sprite.h"

namespace Engine::PictureFile {

// The texture, then a sprite of all of it. Throws ContentError.
AssetList Decode(ByteView png);

// Draws an SVG file at its own size. Throws ContentError.
Bytes FromSvg(ByteView svg, Vec2 pivot, Vec4 border);

Bytes Encode(const Bitmap& bitmap);

}  // namespace Engine::PictureFile
