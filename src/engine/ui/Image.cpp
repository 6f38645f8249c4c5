/*
 * Draws sprites and textures as quads over a rectangle. Image::Draw narrows the rectangle step by
 * step, first to the sprite's proportions and then to the filled share, and ends in a plain fill,
 * one quad or nine.
 */
#include "engine/ui/Image.h"

#include "engine/render/Painter.h"

namespace Engine {
namespace {

// Growing from the right or top moves the near edge first, while the full size is still known: 100
// wide at 0.3 from the right starts at 70 and is 30 wide.
Rect Filled(Rect whole, Fill fill, float amount) {
    if (fill == Fill::FromRight) whole.x += whole.width * (1 - amount);
    if (fill == Fill::FromTop) whole.y += whole.height * (1 - amount);
    if (fill == Fill::FromLeft || fill == Fill::FromRight) whole.width *= amount;
    if (fill == Fill::FromBottom || fill == Fill::FromTop) whole.height *= amount;
    return whole;
}

Rect Fitted(Vec2 size, const Rect& room) {
    // The tighter axis decides: a 100 x 50 sprite in a 200 x 200 room grows by 2 to 200 x 100,
    // centred.
    size *= std::min(room.width / size.x, room.height / size.y);
    const Vec2 corner = room.Center() - size * 0.5f;
    return {corner.x, corner.y, size.x, size.y};
}

// The four lines along each axis that cut a rectangle into nine. Borders shrink where they do not fit.
std::array<Vec2, 4> Cuts(const Rect& rect, Vec4 border) {
    const Vec2 before(border[0], border[1]);
    const Vec2 after(border[2], border[3]);
    // Borders of 30 and 30 on a length of 40 get a share of 2/3, so 20 each with no middle. The
    // small floor avoids dividing by zero where there is no border.
    const Vec2 share = glm::min(rect.Size() / glm::max(before + after, Vec2(1e-3f)), Vec2(1));
    return {rect.Min(), rect.Min() + before * share, rect.Max() - after * share, rect.Max()};
}

Rect Slice(const std::array<Vec2, 4>& cuts, int column, int row) {
    return {cuts[column].x, cuts[row].y, cuts[column + 1].x - cuts[column].x, cuts[row + 1].y - cuts[row].y};
}

}  // namespace

void Image::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("sprite", sprite)("keepAspect", keepAspect)("fill", fill)("fillAmount", fillAmount);
}

void Image::Draw(Painter& painter) {
    Rect area = Rectangle().LocalRect();
    if (sprite && keepAspect) area = Fitted(sprite->rect.Size(), area);
    area = Filled(area, fill, FillAmount());
    if (area.width <= 0 || area.height <= 0) return;

    if (!sprite) return painter.Fill(area, color);
    const Texture* texture = sprite->texture.get();
    // The source is cut by the same share as the area, so the picture is cropped and not squeezed.
    if (!sprite->HasBorder()) return painter.Quad(area, texture, Filled(sprite->rect, fill, FillAmount()), color);

    const auto to = Cuts(area, sprite->border);
    // Here the source stays whole. Only the target has shrunk, which keeps both ends of the sprite
    // visible.
    const auto from = Cuts(sprite->rect, sprite->border);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            painter.Quad(Slice(to, column, row), texture, Slice(from, column, row), color);
        }
    }
}

LayoutSizes Image::Measure(Axis axis) {
    if (!sprite) return {};
    // A sliced sprite asks just for its two borders along the axis, as its middle can stretch to
    // any length.
    return {.preferred =
                sprite->HasBorder() ? sprite->border[axis] + sprite->border[axis + 2] : sprite->rect.Size()[axis]};
}

void RawImage::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("texture", texture)("part", part);
}

void RawImage::Draw(Painter& painter) {
    const Vec2 size = texture ? texture->Size() : Vec2(0);
    const Rect source{part.x * size.x, part.y * size.y, part.width * size.x, part.height * size.y};
    painter.Quad(Rectangle().LocalRect(), texture.get(), source, color);
}

}  // namespace Engine
