// What the mini-levels share: each waits for a clip, and ends by putting one prize into the summary.
#pragma once

#include "engine/animation/Animator.h"
#include "engine/base/Delegate.h"
#include "framework/timers/ITimer.h"
#include "game/produce/Produce.h"

class LevelControlBase : public Engine::Behaviour {
public:
    // In seconds; 0, after an error line, when there is no such clip.
    static float GetAnimLength(const Engine::Animator& controller, std::string_view name);

protected:
    // `then` does not run once the level's scene has gone.
    void Wait(const std::string& timerId, float seconds, Engine::Action then);
    // Counts one item now, and opens the summary after the wait.
    void Award(Const::CollectionType prize, const std::string& timerId, float seconds);

private:
    Module::Timer::ITimer* timer = nullptr;
};
