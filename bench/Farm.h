// The real game in this process, on a manual clock, drawn in software at the size of a desktop window.
#pragma once

#include <functional>
#include <memory>

#include "engine/host/HeadlessPlayer.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlHandles.h"

namespace Bench {

// About what a window that fits a 1920x1080 desktop holds.
inline constexpr glm::ivec2 WindowSize{540, 960};

// An off-screen renderer of the window's size, and the game's drawer on it.
struct SoftwareWindow {
    SoftwareWindow();

    // As the window draws a frame.
    void DrawAndPresent();

    Engine::SurfaceHandle surface;
    Engine::RendererHandle renderer;
    std::unique_ptr<Engine::SceneDrawer> drawer;
};

// Starts the game and waits until the farm answers. Once for each process; `realTime` follows the real clock.
void StartGame(bool realTime);
bool IsPlayable();
Engine::HeadlessPlayer& Player();
// Advances the clock by a frame when it is a manual one, then runs a frame with that drawing.
void Frame(const std::function<void()>& draw = {});
void FramesFor(double seconds, const std::function<void()>& draw = {});

// A finger that swipes along a row of grown cells while the rest of the field stands grown: the busiest frames.
class Swipe {
public:
    static constexpr int MovingFrames = 24;
    static constexpr int HoldingFrames = 12;

    // Sows every empty cell, lets them grow and puts the finger down at the start of the row.
    Swipe();
    // Lifts the finger, waits for the summary and closes it.
    void Finish();

    bool IsOver() const { return frame >= MovingFrames + HoldingFrames; }
    // Moves the finger on and runs one frame with that drawing.
    void Step(const std::function<void()>& draw);

private:
    Engine::Vec2 from, to;
    int frame = 0;
};

// Of this process, from /proc.
double ResidentMegabytes();
double PeakResidentMegabytes();
// Taken from malloc and not given back.
double HeapMegabytes();

}  // namespace Bench
