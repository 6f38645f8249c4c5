/*
 * Keeps a value within a range and mirrors it in the anchors of the fill and the handle. Presses
 * and drags become a share of the track, the handle's parent, and go through SetValue, which
 * clamps, shows and reports the change.
 */
#include "engine/ui/Slider.h"

#include "engine/ui/Image.h"

namespace Engine {

// Clamped on reading too, since the public limits can change after the value was set.
float Slider::Value() const { return std::max(minValue, std::min(value, maxValue)); }

void Slider::SetValue(float newValue) {
    const float before = Value();
    value = newValue;
    value = Value();
    Show();
    // Comparing clamped values means that pushing past an end raises nothing: at 1 in a range of 0
    // to 1, setting 5 is no change.
    if (value != before) onValueChanged.RaiseGuarded(value);
}

void Slider::Show() {
    const float share = maxValue > minValue ? (Value() - minValue) / (maxValue - minValue) : 0;
    if (handle) handle->anchorMin.x = handle->anchorMax.x = share;
    if (!fill) return;
    if (auto* image = fill->Owner().TryGet<Image>(); image && image->fill != Fill::None) {
        image->SetFillAmount(share);
    } else {
        fill->anchorMin.x = 0;
        fill->anchorMax.x = share;
    }
}

void Slider::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("minValue", minValue)("maxValue", maxValue)("value", value)("fill", fill)("handle", handle);
}

bool Slider::Handles(PointerEventKind kind) const {
    // Claiming Drag keeps it from passing to a handler further up, such as a scroll view.
    return handle && (kind == PointerEventKind::Drag || Control::Handles(kind));
}

void Slider::OnPointer(PointerEventKind kind, PointerData& pointer) {
    Control::OnPointer(kind, pointer);
    if ((kind != PointerEventKind::Down && kind != PointerEventKind::Drag) || !Accepts(pointer)) return;
    const SceneObject* track = handle ? handle->Owner().Parent() : nullptr;
    const Rect area = track ? track->Rectangle().LocalRect() : Rect{};
    if (area.width <= 0) return;
    const float x = ScreenToLocal(track->Node(), pointer.position, pointer.pressCamera.Get()).x;
    // On a track 200 wide with a range of 0 to 10, a pointer 50 from the left gives 2.5.
    SetValue(Lerp(minValue, maxValue, (x - area.x) / area.width));
}

}  // namespace Engine
