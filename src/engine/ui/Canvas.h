// The surface of the interface: graphics are drawn only below a canvas.
//
// A root canvas, one with no canvas above it, sizes and places its own rectangle to cover its camera's viewport.
// Without a camera it is an overlay, which covers the screen and is drawn after all cameras. A nested canvas is drawn
// as part of the one above it unless it overrides the sorting. Disabling a canvas hides everything below it.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/Visual.h"

namespace Engine {

class Canvas : public Visual {
public:
    // Counts on a root canvas. It may be on the canvas's own object or below it, and the canvas then stays in place.
    Ref<Camera> camera;
    bool overrideSorting = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    const Canvas& Root() const;
    bool IsRoot() const { return &Root() == this; }
    // Screen points for each unit of the layout.
    float ScaleFactor() const;

    // Brings a root canvas up to date with the screen, as every frame does.
    void FitToScreen();

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
    void Shape(Scope& scope) const override;

private:
    Rect PixelRect() const;
};

// On a root canvas: scales the layout so that `referenceSize` just fits. On a screen of another shape the canvas is
// longer along one axis.
class CanvasScaler : public Behaviour {
public:
    Vec2 referenceSize{750, 1334};

    void Describe(Fields& fields) override { fields("referenceSize", referenceSize); }
    void OnEnable() override;
};

// Beside a canvas: lets pointers hit the graphics below it, down to any nested canvas whose own ray caster is disabled.
class GraphicRayCaster : public Visual {
public:
    void Shape(Scope& scope) const override { scope.hasRayCaster = IsEnabled(); }
};

// The camera that shows an object of the interface; null on an overlay.
const Camera* CanvasCameraOf(const SceneObject& object);

}  // namespace Engine
