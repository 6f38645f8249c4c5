// A control that is clicked.
#pragma once

#include "engine/ui/Control.h"

namespace Engine {

class Button : public Control {
public:
    Event<> onClick;

protected:
    void OnClick() override { onClick.RaiseGuarded(); }
};

}  // namespace Engine
