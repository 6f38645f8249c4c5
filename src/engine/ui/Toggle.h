// A control that a click switches on or off.
#pragma once

#include "engine/ui/Control.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// At most one of the toggles that name a group is on, and a click does not switch that one off.
class ToggleGroup : public Behaviour {};

class Toggle : public Control {
public:
    Ref<Graphic> mark;  // Shown while it is on.
    Ref<ToggleGroup> group;
    Event<bool> onValueChanged;

    bool IsOn() const { return on; }
    void SetOn(bool value);

    void Describe(Fields& fields) override;
    void OnEnable() override;

protected:
    void OnClick() override { SetOn(!on || group); }

private:
    bool on = false;
};

}  // namespace Engine
