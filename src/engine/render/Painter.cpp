/*
 * Turns a display list into one array of vertices and the batches that divide it. Paint sets the
 * transform, clip, tint and blending of an item and then calls its visual, whose Quad and Triangle
 * calls rely on these fields. Both end in Extend, which lengthens the last batch or starts another
 * when the style changes. On the way, coordinates that count from the bottom are turned into the
 * device's, which count from the top.
 */
#include "engine/render/Painter.h"

#include <cmath>

#include "engine/Screen.h"

namespace Engine {
namespace {

// Smoothing reads two texels across, so a picture is halved just before it would be drawn at half its size.
constexpr float HalvingRatio = 1.8f;
// For each axis, so a triangle is cut into 64 * 64 cells at most, however far its texture
// coordinates reach.
constexpr int MostRepeats = 64;

int LevelFor(const Texture* texture, float texelsPerPixel) {
    if (!texture || !texture->reducible) return 0;
    int level = 0;
    for (int side = std::min(texture->Width(), texture->Height()); side > 2; side /= 2, texelsPerPixel /= 2) {
        // The first `textureLimit` halvings are made regardless, the others only while the ratio
        // calls for them. With a limit of 0, a side of 256 at 4 texels per pixel goes to 2 and
        // then to 1, which gives level 2.
        if (level >= Screen::textureLimit && texelsPerPixel < HalvingRatio) break;
        ++level;
    }
    return level;
}

// Twice the signed area of the triangle between the two vectors.
float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// A triangle of which up to four straight cuts have taken pieces.
struct Polygon {
    // A straight cut adds at most one corner to a convex shape, so a triangle has at most 3 + 4 =
    // 7 after four.
    std::array<Painter::Corner, 12> corners;
    std::size_t count = 0;

    // The part in which `side * (uv[axis] - edge)` is not negative.
    Polygon Cut(int axis, float edge, float side) const {
        Polygon kept;
        for (std::size_t i = 0; i < count; ++i) {
            const Painter::Corner& from = corners[i];
            const Painter::Corner& to = corners[(i + 1) % count];
            const float a = side * (from.uv[axis] - edge);
            const float b = side * (to.uv[axis] - edge);
            if (a >= 0) kept.corners[kept.count++] = from;
            // A new corner is due only where the two ends lie on opposite sides. An end right on
            // the edge gives 0 and is kept as a corner itself, so `a - b` below is not zero.
            if (a * b >= 0) continue;
            // With a = 1 and b = -3 the edge is met a quarter of the way along.
            const float share = a / (a - b);
            kept.corners[kept.count++] = {Lerp(from.position, to.position, share), Lerp(from.uv, to.uv, share),
                                          Lerp(from.color, to.color, share)};
        }
        return kept;
    }
};

}  // namespace

void Painter::Paint(const DisplayList& list, float scale) {
    vertices.clear();
    batches.clear();
    // Flips the vertical axis: at a height of 600 and a scale of 2, y = 0 becomes 1200 and y = 600
    // becomes 0.
    const Affine screenToDevice{{scale, 0}, {0, -scale}, {0, std::round(Screen::height * scale)}};
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DisplayList::Item& item = list[i];
        const Rect bounds = screenToDevice.Bounds(item.clip);
        // The edges are rounded rather than the size, so clips that share an edge still meet. From
        // 10.4 to 20.6 becomes 10 to 21, a size of 11.
        const Vec2 corner = glm::floor(bounds.Min() + 0.5f);
        const Vec2 size = glm::floor(bounds.Max() + 0.5f) - corner;
        clip = {corner.x, corner.y, size.x, size.y};
        toDevice = screenToDevice * item.toScreen;
        tint = item.material ? item.tint * item.material->color : item.tint;
        additive = item.material && item.material->shader == Material::AdditiveShader;
        canvasScale = item.pixelsPerUnit * scale;
        // Also refuses zero, infinity and NaN. An object squashed to a line shows nothing, and
        // Snapped needs a transform that can be undone.
        if (size.x < 1 || size.y < 1 || !std::isnormal(toDevice.Determinant())) continue;

        if (item.visual) {
            item.visual->Draw(*this);
        } else {
            // The colour to clear with is already in `tint`, which white leaves as it is.
            Fill(item.clip, White);
        }
    }
}

Pixel Painter::Tinted(Color color) const {
    const auto byte = [](float value) { return static_cast<std::uint8_t>(Clamp01(value) * 255 + 0.5f); };
    color *= tint;
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
}

Painter::Vertex* Painter::Extend(const Texture* texture, float texelsPerPixel, int count) {
    const Style style{texture, LevelFor(texture, texelsPerPixel), additive, count == 4, {clip.Min(), clip.Size()}};
    const int first = static_cast<int>(vertices.size());
    // Only the last batch may grow. Joining an earlier one of the same style would change what
    // covers what.
    if (batches.empty() || batches.back().style != style) batches.push_back({style, first, 0});
    batches.back().count += count;
    vertices.resize(first + count);
    // Good until the next call, as growing the vector may move its vertices.
    return &vertices[first];
}

void Painter::Quad(const Rect& area, const Texture* texture, const Rect& source, Color color) {
    const Pixel shade = Tinted(color);
    if (shade.a == 0 || area.width == 0 || area.height == 0 || !toDevice.Bounds(area).Overlaps(clip)) return;

    const Vec2 start = toDevice({area.x, area.y + area.height});
    const Vec2 across = toDevice.xAxis * static_cast<double>(area.width);
    const Vec2 down = toDevice.yAxis * static_cast<double>(-area.height);
    const Vec2 size = texture ? texture->Size() : Vec2(1);
    // In a texture 100 high, a source from 20 to 50 above the bottom becomes the fractions 0.5 to
    // 0.8 from the top.
    const Vec2 from = glm::clamp(Vec2(source.x, size.y - source.Max().y) / size, 0.0f, 1.0f);
    const Vec2 to = glm::clamp(Vec2(source.Max().x, size.y - source.y) / size, 0.0f, 1.0f);

    // The axis that shrinks less decides, so that it keeps its detail: 100 by 100 texels on 50 by
    // 100 pixels count as 1 texel per pixel, not 2.
    Vertex* out = Extend(texture, std::min(source.width / length(across), source.height / length(down)), 4);
    out[0] = {start, shade, from};
    out[1] = {start + across, shade, {to.x, from.y}};
    out[2] = {start + across + down, shade, to};
    out[3] = {start + down, shade, {from.x, to.y}};
}

// The device cannot repeat a texture, so the triangle is cut into a piece for each repetition that it touches.
void Painter::Triangle(const std::array<Corner, 3>& corners, const Texture* texture) {
    const auto& [a, b, c] = corners;
    const double pixels = Cross(b.position - a.position, c.position - a.position) * toDevice.Determinant();
    if (!std::isnormal(pixels)) return;
    if (!texture) return Tile(corners, {}, nullptr, 1);

    const float texels = Cross(b.uv - a.uv, c.uv - a.uv) * texture->Size().x * texture->Size().y;
    // Both areas are doubled, which cancels out. 400 texels on 100 pixels make 2 along a side.
    const auto texelsPerPixel = static_cast<float>(std::sqrt(std::abs(texels / pixels)));
    const Vec2 first = glm::floor(glm::min(a.uv, glm::min(b.uv, c.uv)));
    const Vec2 cells = glm::ceil(glm::max(a.uv, glm::max(b.uv, c.uv))) - first;
    // Coordinates from 0.5 to 2.2 touch 3 cells. The lower bound of 1 serves a triangle whose
    // coordinates are all the same whole number, which would otherwise have no cell.
    const glm::ivec2 counts = glm::clamp(cells, Vec2(1), Vec2(MostRepeats));
    for (int i = 0; i < counts.x * counts.y; ++i) {
        const Vec2 cell = first + Vec2(i % counts.x, i / counts.x);
        Polygon piece{{a, b, c}, 3};
        for (const int axis : {0, 1}) piece = piece.Cut(axis, cell[axis], 1).Cut(axis, cell[axis] + 1, -1);
        // A cell may lie within the bounds and yet miss the triangle. Its piece has fewer than
        // three corners, and Tile adds nothing.
        Tile({piece.corners.data(), piece.count}, cell, texture, texelsPerPixel);
    }
}

void Painter::Tile(std::span<const Corner> polygon, Vec2 cell, const Texture* texture, float texelsPerPixel) {
    // A fan around the first corner, which suits the pieces because they are convex: five corners
    // make three triangles.
    for (std::size_t i = 2; i < polygon.size(); ++i) {
        Vertex* out = Extend(texture, texelsPerPixel, 3);
        for (const Corner& corner : {polygon[0], polygon[i - 1], polygon[i]}) {
            // Taking off the cell leaves fractions of a single repetition, and the clamp catches
            // what rounding puts just outside.
            const Vec2 uv = glm::clamp(corner.uv - cell, 0.0f, 1.0f);
            *out++ = {toDevice(corner.position), Tinted(corner.color), {uv.x, 1 - uv.y}};
        }
    }
}

}  // namespace Engine
