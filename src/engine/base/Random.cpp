/*
 * Draws from one unlocked generator, seeded from the random device at startup.
 */
#include "engine/base/Random.h"

#include <random>

namespace Engine::Random {
namespace {

std::mt19937 generator{std::random_device{}()};
bool held = false;

}  // namespace

void Seed(std::uint32_t seed) {
    if (!held) generator.seed(seed);
}

void HoldSeed(std::uint32_t seed) {
    generator.seed(seed);
    held = true;
}

// The distribution includes both ends, hence `max - 1`, which cannot overflow once `max` exceeds
// `min`.
int Range(int min, int max) { return max <= min ? min : std::uniform_int_distribution(min, max - 1)(generator); }

float Range(float min, float max) { return max <= min ? min : std::uniform_real_distribution(min, max)(generator); }

}  // namespace Engine::Random
