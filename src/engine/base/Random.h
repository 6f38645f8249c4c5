// The game's random numbers: one seedable generator, for the main thread.
#pragma once

#include <cstdint>

namespace Engine::Random {

void Seed(std::uint32_t seed);
// From `min` up to but not including `max`; `min` when the range is empty.
int Range(int min, int max);
float Range(float min, float max);

}  // namespace Engine::Random
