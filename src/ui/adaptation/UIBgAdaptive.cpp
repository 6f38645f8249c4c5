/*
 * Scales a background by the ratio of canvas to picture, with the subclass choosing the axis.
 */
#include "ui/adaptation/UIBgAdaptive.h"

#include "engine/ui/Canvas.h"

using namespace Engine;

void BackgroundScaler::ScaleBg() {
    if (const auto scaler = Owner().GetComponentInParents<CanvasScaler>(); scaler && scaler->Owner().IsRectangle()) {
        width = scaler->Rectangle().Size().x;
        height = scaler->Rectangle().Size().y;
    }
    const Vec2 own = Rectangle().Size();
    // Leaves the scale untouched while a size is still zero, which also avoids dividing by zero.
    if (width == 0 || height == 0 || own.x == 0 || own.y == 0) return;
    // A 1000x1000 picture on a 750x1500 canvas offers 0.75 and 1.5; covering takes 1.5.
    const float scale = Choose(Vec2(width, height) / own);
    Node().localScale = {scale, scale, 0};
}
