// Turns the state of the first touch into three events, each with the finger id and the screen point.
#pragma once

#include <limits>

#include "engine/base/Delegate.h"
#include "framework/core/Singleton.h"
#include "game/input/CustomInput.h"

class GameInputManager : public Corvane::Singleton<GameInputManager> {
public:
    using TouchEvent = Engine::Event<int, Engine::Vec2>;

    // For listeners that remember a touch: it equals no point, not even itself.
    static constexpr Engine::Vec2 NoPoint{std::numeric_limits<float>::infinity()};

    bool Enable = true;
    TouchEvent OnTouchDown;
    TouchEvent OnTouchPressed;  // At every poll of a held touch, moved or not.
    TouchEvent OnTouchUp;       // With the last point at which the finger was down.

    // Polls once and raises at most one event. Both the application and the game manager call it every frame.
    void DoUpdate();

    const CustomInput& Input() const { return customInput; }
    int GetPointCount() const { return customInput.PointCount(); }
    bool GetInpuPress() const { return customInput.GetPress(); }

private:
    void Raise(const TouchEvent& event) const;

    CustomInput customInput;
    bool isTouch = false;
};
