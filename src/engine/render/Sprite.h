// A rectangle of a texture, as sprite renderers and images show it.
#pragma once

#include "engine/render/Texture.h"

namespace Engine {

class Sprite : public Asset {
public:
    static constexpr float PixelsPerWorldUnit = 100;

    // All of the texture, under its name.
    explicit Sprite(std::shared_ptr<Texture> whole) : texture(std::move(whole)) {
        name = texture->name;
        rect = {0, 0, texture->Size().x, texture->Size().y};
    }

    std::shared_ptr<Texture> texture;
    Rect rect;         // In pixels from the texture's lower left.
    Vec2 pivot{0.5f};  // In fractions of the rectangle, from its lower left.
    Vec4 border{0};    // The left, bottom, right and top pixels that keep their size when the sprite is stretched.

    bool HasBorder() const { return border != Vec4(0); }
};

}  // namespace Engine
