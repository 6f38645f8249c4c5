// The game's random numbers: one seedable generator, for the main thread.
#pragma once

#include <cstdint>

namespace Engine::Random {

// Changes nothing once a seed is held.
void Seed(std::uint32_t seed);
// Seeds it for good, so that a replay draws the same numbers every run whatever the game seeds it with later.
void HoldSeed(std::uint32_t seed);
// From `min` up to but not including `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);

}  // namespace Engine::Random
