/*
 * Copies the engine's first touch into fields at each UpdateInput, which the getters then answer
 * from.
 */
#include "game/input/TouchInput.h"

#include "engine/Input.h"

using namespace Engine;

bool TouchInput::GetDown() const {
    const auto touches = Input::Touches();
    return pointCount > 0 && !touches.empty() && touches.front().phase == TouchPhase::Began;
}

bool TouchInput::GetUp() const {
    const auto touches = Input::Touches();
    return pointCount > 0 && !touches.empty() && touches.front().IsOver();
}

void TouchInput::UpdateInput() {
    const auto touches = Input::Touches();
    // Touches that are over don't count, so the frame in which the last finger lifts already
    // returns below and keeps the old point.
    pointCount = static_cast<int>(std::ranges::count(touches, false, &Touch::IsOver));
    if (pointCount == 0) return;

    const Touch& touch = touches.front();
    isPressed = true;
    currPoint = touch.position;
    delta = Vec2(0);
    if (touch.fingerId != fingerId || touch.phase == TouchPhase::Began) {
        // A new finger starts from its own position, so the gap to the previous finger's point
        // makes no delta.
        prevPoint = currPoint;
    } else if (glm::distance(prevPoint, currPoint) > draggingThreshold) {
        delta = currPoint - prevPoint;
        // The reference point moves only once the threshold is passed, so small steps add up: with
        // a threshold of 5, two steps of 3 pixels give 0, then 6.
        prevPoint = currPoint;
    }
    fingerId = touch.fingerId;
}
