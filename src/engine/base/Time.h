// The frame's view of time, in seconds: read from the clock once a frame and the same for everyone in it.
#pragma once

#include <cstdint>

namespace Engine::Time {

// Game time runs this much faster than real time; 0 holds it.
inline float scale = 1;
inline constexpr float FixedDelta = 0.02f;

// Game time since start-up. During a fixed step, Now and Delta are those of the step.
double Now();
// A stall counts for a third of a second at most, so animations do not leap after it.
float Delta();
double UnscaledNow();
float UnscaledDelta();
// Game time of the latest fixed step.
double FixedNow();
std::int64_t FrameCount();

// For the frame loop.
void BeginFrame();
// True when another fixed step is due and has begun; false once the steps have caught up with the frame.
bool NextFixedStep();

}  // namespace Engine::Time
