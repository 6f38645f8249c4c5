// Owners of SDL's drawing objects. For the engine's source files only.
#pragma once

#include <SDL.h>

#include <memory>

#include "engine/render/Texture.h"

namespace Engine {

struct SdlDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};

using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;

// The surface must have no palette.
inline Bitmap ToBitmap(const SDL_Surface& surface) {
    Bitmap bitmap(surface.w, surface.h);
    SDL_ConvertPixels(surface.w, surface.h, surface.format->format, surface.pixels, surface.pitch,
                      SDL_PIXELFORMAT_RGBA32, bitmap.pixels.data(), surface.w * sizeof(Pixel));
    return bitmap;
}

}  // namespace Engine
