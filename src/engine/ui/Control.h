// The base of the widgets that the player operates. A pointer reaches one through a graphic on or below its object.
#pragma once

#include "engine/base/Delegate.h"
#include "engine/render/Visual.h"
#include "engine/ui/Pointer.h"

namespace Engine {

class Control : public Visual, public PointerHandler {
public:
    // False greys the control out, and it swallows presses. A disabled control looks as ever and takes no events.
    bool interactable = true;
    // Whether it darkens and sinks in under a finger. That is only drawn: the object's scale and colours stay.
    bool pressedLook = true;

    // Also asks the canvas groups above it.
    bool IsInteractable() const;
    // Makes its object the event system's selected one.
    void Select();

    void Describe(Fields& fields) override;
    void OnFrame() override;
    void OnDisable() override;
    void Shape(Scope& scope) const override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, PointerData& pointer) override;

protected:
    bool Accepts(const PointerData& pointer) const { return pointer.button == 0 && IsInteractable(); }
    // An accepted click.
    virtual void OnClick() {}

private:
    bool held = false;
    bool under = false;  // The pointer is over it.
    float sunk = 0;      // From 0 to 1.
};

}  // namespace Engine
