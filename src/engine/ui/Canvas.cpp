/*
 * Fits root canvases to the screen or their camera, and passes on the camera, scale and sorting
 * that hold below them. The outermost canvas alone decides camera and scale; a nested one can only
 * set its own sorting. FitToScreen runs when a canvas or its scaler is enabled.
 */
#include "engine/ui/Canvas.h"

#include "engine/Screen.h"
#include "engine/scene/Roster.h"

namespace Engine {

const Canvas& Canvas::Root() const {
    const Canvas* root = this;
    for (const SceneObject* above = Owner().Parent(); above; above = above->Parent()) {
        // Goes on to the top, so the last canvas found is the outermost.
        if (const Canvas* canvas = above->TryGet<Canvas>()) root = canvas;
    }
    return *root;
}

Rect Canvas::PixelRect() const {
    const Vec2 screen = glm::max(Vec2(Screen::width, Screen::height), Vec2(1));
    return camera ? camera->PixelRect() : Rect{0, 0, screen.x, screen.y};
}

float Canvas::ScaleFactor() const {
    const Canvas& root = Root();
    const auto* scaler = root.Owner().TryGet<CanvasScaler>();
    if (!scaler || !scaler->IsEnabled()) return 1;
    const Vec2 room = root.PixelRect().Size() / scaler->referenceSize;
    // The smaller ratio lets the whole reference area fit: 1600x900 over 800x600 gives 2 and 1.5,
    // so 1.5.
    return std::min(room.x, room.y);
}

void Canvas::FitToScreen() {
    if (!Owner().IsRectangle() || !IsRoot()) return;
    const Rect pixels = PixelRect();
    const float factor = ScaleFactor();
    RectNode& node = Rectangle();
    node.anchorMin = node.anchorMax = node.pivot = Vec2(0.5f);
    node.sizeDelta = pixels.Size() / factor;

    const SceneObject* parent = Owner().Parent();
    const float inherited = parent ? parent->Node().WorldScale().x : 1;
    // Divides out the parent's scale, so that the world scale depends only on the factor and the
    // camera. An inherited 0 cannot be divided out, and the old scale stays.
    if (inherited != 0) node.localScale = Vec3(factor / inherited / (camera ? camera->PixelsPerUnit() : 1));
    if (!camera) {
        node.SetPosition({pixels.Center(), 0});
    } else if (!camera->Owner().IsAtOrBelow(Owner())) {
        node.SetPosition(camera->Node().Position());
    }
}

void Canvas::Describe(Fields& fields) {
    fields("camera", camera)("overrideSorting", overrideSorting);
    fields("sortingLayer", sortingLayer)("sortingOrder", sortingOrder);
}

void Canvas::OnEnable() {
    Roster<Canvas>::Join(*this);
    FitToScreen();
}

void Canvas::OnDisable() { Roster<Canvas>::Leave(*this); }

void Canvas::Shape(Scope& scope) const {
    // IsRoot is needed too: below a disabled root the scope has no canvas either, and a nested one
    // must not take over.
    const bool root = !scope.canvas && IsRoot();
    scope.canvas = IsEnabled() && (root || scope.canvas) ? this : nullptr;
    if (root) {
        scope.camera = camera.Get();
        scope.pixelsPerUnit = ScaleFactor();
    }
    if (root || overrideSorting) scope.canvasSorting = {sortingLayer, sortingOrder};
}

void CanvasScaler::OnEnable() {
    // The canvas may have been fitted before this scaler was enabled, with a factor of 1.
    if (auto* canvas = Owner().TryGet<Canvas>()) canvas->FitToScreen();
}

const Camera* CanvasCameraOf(const SceneObject& object) {
    const auto canvas = object.GetComponentInParents<Canvas>();
    return canvas ? canvas->Root().camera.Get() : nullptr;
}

}  // namespace Engine
