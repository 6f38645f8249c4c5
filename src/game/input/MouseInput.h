// Reads the primary mouse button as one touch.
#pragma once

#include "engine/Input.h"
#include "game/input/InputInterface.h"

// Presents a held mouse button as a single pointer. UpdateInput stores the count and the last two
// positions, from which the point and the delta are answered, while GetDown, GetUp and GetPress
// ask the engine at the moment of the call.
class MouseInput : public InputInterface {
public:
    int PointCount() const override { return pointCount; }
    bool IsPressed() const override { return pointCount > 0; }
    int FingerId() const override { return 0; }
    Engine::Vec2 GetPointDelta() const override { return currPoint - prevPoint; }
    Engine::Vec2 GetPoint() const override { return currPoint; }
    bool GetDown() const override { return Engine::Input::MouseWentDown(mouseButton); }
    bool GetUp() const override { return Engine::Input::MouseWentUp(mouseButton); }
    bool GetPress() const override { return Engine::Input::IsMouseHeld(mouseButton); }

    void UpdateInput() override {
        pointCount = GetPress() ? 1 : 0;
        // Both points are kept after release, so GetPoint still tells where the button was last
        // held.
        if (pointCount == 0) return;
        // On the frame of the press both points are equal: after a release at x 100, a press at x
        // 300 gives a delta of 0, not 200.
        prevPoint = GetDown() ? Engine::Input::MousePosition() : currPoint;
        currPoint = Engine::Input::MousePosition();
    }

private:
    Engine::Vec2 prevPoint{0};
    Engine::Vec2 currPoint{0};
    int pointCount = 0;
    int mouseButton = 0;
};
