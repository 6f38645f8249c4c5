/*
 * Keeps game time: BeginFrame derives a capped and scaled step from the real clock, and
 * NextFixedStep lets a second clock follow in equal steps. The frame loop must call NextFixedStep
 * until it returns false, because until then Now and Delta answer for the fixed step.
 */
#include "engine/base/Time.h"

#include <algorithm>

#include "engine/base/Clock.h"

namespace Engine::Time {
namespace {

constexpr double LongestDelta = 1.0 / 3;

double now = 0;
double delta = 0;
double unscaledNow = 0;
double unscaledDelta = 0;
double fixedNow = 0;
bool inFixedStep = false;
std::int64_t frameCount = 0;

}  // namespace

double Now() { return inFixedStep ? fixedNow : now; }
float Delta() { return inFixedStep ? FixedDelta : static_cast<float>(delta); }
double UnscaledNow() { return unscaledNow; }
float UnscaledDelta() { return static_cast<float>(unscaledDelta); }
double FixedNow() { return fixedNow; }
std::int64_t FrameCount() { return frameCount; }

void BeginFrame() {
    const double real = Clock::RealTime();
    unscaledDelta = std::max(0.0, real - unscaledNow);
    unscaledNow = real;
    // The cap comes before the scale, so a stall of 2 seconds at scale 2 advances game time by 2/3
    // of a second.
    delta = std::min(unscaledDelta, LongestDelta) * std::max(0.0f, scale);
    now += delta;
    ++frameCount;
}

bool NextFixedStep() {
    inFixedStep = fixedNow + FixedDelta <= now;
    if (inFixedStep) fixedNow += FixedDelta;
    return inFixedStep;
}

}  // namespace Engine::Time
