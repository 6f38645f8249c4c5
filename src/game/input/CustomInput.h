// The input backend that the game uses. The engine reports the mouse as a touch, so touches serve everywhere.
#pragma once

#include <memory>

#include "game/input/TouchInput.h"

class CustomInput : public InputInterface {
public:
    int PointCount() const override { return input->PointCount(); }
    bool IsPressed() const override { return input->IsPressed(); }
    int FingerId() const override { return input->FingerId(); }
    Engine::Vec2 GetPointDelta() const override { return input->GetPointDelta(); }
    Engine::Vec2 GetPoint() const override { return input->GetPoint(); }
    bool GetDown() const override { return input->GetDown(); }
    bool GetUp() const override { return input->GetUp(); }
    bool GetPress() const override { return input->GetPress(); }
    void UpdateInput() override { input->UpdateInput(); }

private:
    std::unique_ptr<InputInterface> input = std::make_unique<TouchInput>();
};
