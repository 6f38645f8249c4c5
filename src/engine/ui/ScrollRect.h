// A scroll view: dragging or the wheel moves `content` inside its parent. Add a ClipMask to hide what sticks out, and a
// graphic for the pointer to hit.
#pragma once

#include "engine/ui/Pointer.h"

namespace Engine {

class ScrollRect : public Behaviour, public PointerHandler {
public:
    Ref<RectNode> content;
    bool horizontal = true;
    bool vertical = true;
    Vec2 velocity{0};  // With which the content glides on after a drag, in units a second.

    void Describe(Fields& fields) override;
    void OnLateFrame() override;
    void OnDisable() override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, PointerData& pointer) override;

private:
    bool HasContent() const;
    Vec2 FreeAxes() const { return {horizontal, vertical}; }
    // How far the content would be beyond its limits at that anchored position.
    Vec2 Excess(Vec2 position) const;

    bool dragging = false;
    Vec2 grip{0};  // The content's position less the pointer's.
    Vec2 lastPosition{0};
};

}  // namespace Engine
