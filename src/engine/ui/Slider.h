// A value in a range, shown as a bar that grows from the left. Without a handle it is a progress bar and takes no
// input.
#pragma once

#include "engine/ui/Control.h"

namespace Engine {

class Slider : public Control {
public:
    Slider() { pressedLook = false; }

    float minValue = 0;
    float maxValue = 1;
    // Both are anchored to the value's share of their parents' width. A fill that is a filled image is filled instead.
    Ref<RectNode> fill;
    Ref<RectNode> handle;
    Event<float> onValueChanged;

    // Always within the range.
    float Value() const;
    void SetValue(float newValue);

    void Describe(Fields& fields) override;
    void OnLateFrame() override { Show(); }
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, PointerData& pointer) override;

private:
    void Show();

    float value = 0;
};

}  // namespace Engine
