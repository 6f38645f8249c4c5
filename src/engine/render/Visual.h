// The base of every component that is drawn, or that changes how its object and those below it are drawn.
#pragma once

#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera;
class Canvas;
class DisplayList;
class Painter;

// Drawn in this order. Within a layer, higher sorting orders are drawn later.
enum class SortingLayer { Default, VFX, High, StopPanel };
NAME_ENUM(SortingLayer, Default, VFX, High, StopPanel)

struct Sorting {
    SortingLayer layer = SortingLayer::Default;
    int order = 0;

    auto operator<=>(const Sorting&) const = default;
};

// What an object inherits from those above it on the way to the screen.
struct Scope {
    static constexpr Rect Unclipped{-1e6f, -1e6f, 2e6f, 2e6f};

    Affine toWorld;
    float z = 0;
    bool forPointer = false;  // The scene is searched for what a pointer hits, and not drawn.

    // For the interface.
    const Canvas* canvas = nullptr;  // The nearest; null below one that is switched off.
    const Camera* camera = nullptr;  // That of the root canvas; null for an overlay.
    float pixelsPerUnit = 1;         // Of the root canvas.
    Sorting canvasSorting;
    Color tint = White;
    Rect clip = Unclipped;  // In the world.
    bool hasRayCaster = false;
    bool blocksPointer = true;

    // For renderers below a sorting group.
    std::uint64_t group = 0;
    Sorting groupSorting;
    float groupZ = 0;
};

class Visual : public Behaviour {
public:
    // Changes the scope of this object and of those below it. Called while the object is active, enabled or not.
    virtual void Shape(Scope&) const {}
    // Adds the component to the list if it has something to show.
    virtual void Enlist(DisplayList&, const Scope&) {}
    // Draws in the object's own space.
    virtual void Draw(Painter&) {}
};

}  // namespace Engine
