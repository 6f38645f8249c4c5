/*
 * Polls the touch backend and compares its pointer count with the remembered `isTouch` to choose
 * the event.
 */
#include "game/input/GameInputManager.h"

#include <utility>

void GameInputManager::DoUpdate() {
    if (!Enable) return;
    customInput.UpdateInput();
    if (customInput.PointCount() <= 0) {
        // The exchange clears the flag while testing it, so one touch raises a single up event
        // however often this is polled afterwards.
        if (std::exchange(isTouch, false)) Raise(OnTouchUp);
    } else if (customInput.IsPressed()) {
        Raise(std::exchange(isTouch, true) ? OnTouchPressed : OnTouchDown);
    }
}

void GameInputManager::Raise(const TouchEvent& event) const {
    event.RaiseGuarded(customInput.FingerId(), customInput.GetPoint());
}
