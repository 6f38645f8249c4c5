// Plays the game without a display, through the same input as a finger would. Nothing is drawn but for a screenshot.
//
// A target is the centre of an active scene object, named as in ObjectQuery.h (the first match unless it has an index),
// or a point in fractions of the screen from its lower left, "@0.5,0.5". Whatever cannot be done throws, saying why.
#pragma once

#include <span>
#include <string>

#include "engine/base/Clock.h"
#include "engine/host/Host.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

class HeadlessPlayer {
public:
    static constexpr double FrameSeconds = 1.0 / 60;

    // Each frame advances `clock`, which must be the engine's source, once the work in flight has ended, so that the
    // game sees the same frames whatever the machine's speed. Without one, frames are paced in real time.
    explicit HeadlessPlayer(ManualClock* clock);

    // While the game is paused or quitting, only the time passes.
    void RunFrames(int count = 1);
    void Wait(double seconds);
    // These give up once both 30 s of game time and 10 s of real time have passed, since other threads may be at work.
    void WaitFor(std::string_view target);
    void WaitGone(std::string_view target);

    // As a player might set the wall clock, and with it the local one; game and real time go on as they were. Only
    // with a clock of the player's own.
    void SetWallClock(UtcTime now);

    void Tap(std::string_view target);
    void Drag(std::span<const std::string> targets);
    void PressBack();

    // Null when there is none.
    static SceneObject* Find(std::string_view target);
    static Vec2 PointOf(std::string_view target);
    // Of the target's own label, or of the first active one below it.
    static std::string TextOf(std::string_view target);
    static void SaveScreenshot(const Path& png);

private:
    // Gives up after a while rather than hang on work that waits for a frame itself.
    static void AwaitWorkInFlight();
    bool RunUntil(const std::function<bool()>& done);
    void Touch(std::span<const Vec2> way);

    ManualClock* clock;
    Host::FramePacer pacer;
};

}  // namespace Engine
