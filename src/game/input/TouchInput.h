// Tracks the engine's first touch. Once no finger is down, the point and the finger id keep their last values.
#pragma once

#include "game/input/InputInterface.h"

class TouchInput : public InputInterface {
public:
    float draggingThreshold = 0;  // Movement up to this many pixels gives no delta.

    int PointCount() const override { return pointCount; }
    bool IsPressed() const override { return isPressed; }
    int FingerId() const override { return fingerId; }
    Engine::Vec2 GetPointDelta() const override { return delta; }
    Engine::Vec2 GetPoint() const override { return currPoint; }
    bool GetDown() const override;
    bool GetUp() const override;
    bool GetPress() const override { return pointCount > 0; }
    void UpdateInput() override;

private:
    int fingerId = 0;
    Engine::Vec2 prevPoint{0};
    Engine::Vec2 currPoint{0};
    Engine::Vec2 delta{0};
    int pointCount = 0;
    bool isPressed = false;
};
