// Collects what the visuals draw, as batches of vertices for the graphics device. Visuals draw in their own space.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/render/DisplayList.h"
#include "engine/render/Texture.h"

namespace Engine {

class Painter {
public:
    // In the device's terms: pixels and texture fractions, both from the upper left.
    struct Vertex {
        Vec2 position;
        Pixel color;
        Vec2 uv;
    };

    struct Style {
        const Texture* texture;  // Null is plain colour.
        int level;               // How many times it is halved.
        bool additive;
        bool quads;       // Four vertices each, clockwise from the picture's upper left; otherwise three.
        glm::ivec4 clip;  // Left, top, width and height.

        bool operator==(const Style&) const = default;
    };

    struct Batch {
        Style style;
        int first;
        int count;
    };

    // A vertex of a mesh; `uv` counts from the lower left.
    struct Corner {
        Vec2 position;
        Vec2 uv;
        Color color;
    };

    // Has every item draw itself, for a device with `scale` pixels to a screen point.
    void Paint(const DisplayList& list, float scale);
    const std::vector<Vertex>& Vertices() const { return vertices; }
    const std::vector<Batch>& Batches() const { return batches; }

    // The rest is for Visual::Draw.

    // `source` is in pixels from the texture's lower left. A negative size of `area` mirrors the picture.
    void Quad(const Rect& area, const Texture* texture, const Rect& source, Color color);
    void Fill(const Rect& area, Color color) { Quad(area, nullptr, {}, color); }
    // The texture repeats.
    void Triangle(const std::array<Corner, 3>& corners, const Texture* texture);

    // Device pixels for each unit: of the object as it is scaled now, and of its canvas.
    float Scale() const { return static_cast<float>(std::max(length(toDevice.xAxis), length(toDevice.yAxis))); }
    float CanvasScale() const { return canvasScale; }
    // The nearest point that falls on the corner of a pixel. In a turned object, which gains nothing by it, the same.
    Vec2 Snapped(Vec2 point) const {
        return toDevice.xAxis.y == 0 ? toDevice.Undo(glm::floor(toDevice(point) + 0.5f)) : point;
    }

private:
    Pixel Tinted(Color color) const;
    // Adds `count` vertices, which the caller fills in.
    Vertex* Extend(const Texture* texture, float texelsPerPixel, int count);
    void Tile(std::span<const Corner> polygon, Vec2 cell, const Texture* texture, float texelsPerPixel);

    std::vector<Vertex> vertices;
    std::vector<Batch> batches;

    // Of the item being drawn.
    Affine toDevice;
    Rect clip;
    Color tint = White;
    bool additive = false;
    float canvasScale = 1;
};

}  // namespace Engine
