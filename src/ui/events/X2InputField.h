// An input field that puts the caret where it is pressed, or, on a phone, brings the keyboard up again at every press.
#pragma once

#include "engine/ui/InputField.h"

class X2InputField : public Engine::InputField {
public:
    void OnPointer(Engine::PointerEventKind kind, Engine::PointerData& pointer) override;
};
