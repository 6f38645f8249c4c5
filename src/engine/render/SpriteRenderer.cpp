/*
 * Draws the sprite as one quad, sized from its pixel rectangle, with flips as negative sizes.
 */
#include "engine/render/SpriteRenderer.h"

#include "engine/render/Painter.h"

namespace Engine {

void SpriteRenderer::Describe(Fields& fields) {
    Renderer::Describe(fields);
    fields("sprite", sprite)("color", color)("flipX", flipX)("flipY", flipY);
}

void SpriteRenderer::Draw(Painter& painter) {
    if (!sprite) return;
    const Vec2 size = sprite->rect.Size() / Sprite::PixelsPerWorldUnit * Vec2(flipX ? -1 : 1, flipY ? -1 : 1);
    // The signed size mirrors around the pivot: a width of 2 with the pivot at 0.25 spans -0.5 to
    // 1.5, and flipped 0.5 to -1.5.
    const Vec2 corner = -size * sprite->pivot;
    painter.Quad({corner.x, corner.y, size.x, size.y}, sprite->texture.get(), sprite->rect, color);
}

}  // namespace Engine
