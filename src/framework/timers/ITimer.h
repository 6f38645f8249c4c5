// A countdown in seconds of real time, which goes on while the game is held or in the background and is not moved by
// setting the wall clock.
#pragma once

#include <string>

#include "engine/base/Delegate.h"

namespace Module::Timer {

class ITimer {
public:
    virtual ~ITimer() = default;

    virtual const std::string& ID() const = 0;
    // The time that had passed at the latest pause.
    virtual float CurrentTime() const = 0;
    // How much of the duration has passed, from 0 to 1.
    virtual float Percent() const = 0;
    virtual float Duration() const = 0;
    virtual bool IsLoop() const = 0;
    // False while paused or stopped. A one-shot timer that has completed still counts as timing.
    virtual bool IsTiming() const = 0;
    virtual bool IsComplete() const = 0;

    virtual void DoUpdate() = 0;
    // Starts again from now, without any listeners.
    virtual void ResetData(std::string id, float duration, bool loop) = 0;
    // Continue acts only on a paused timer, and Pause only on a running one.
    virtual void Continue() = 0;
    virtual void Pause() = 0;
    // Drops the completion listeners. With `isComplete` they are called first, unless they have been already.
    virtual void Stop(bool isComplete) = 0;

    // Both return the timer.
    virtual ITimer* AddUpdataListener(Engine::Action update) = 0;
    virtual ITimer* AddCompleteListener(Engine::Action complete) = 0;
};

}  // namespace Module::Timer
