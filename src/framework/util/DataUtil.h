// Bit flags, bounds, random picks and parses that fall back to a default.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/base/Math.h"

namespace Corvane::DataUtil {

constexpr bool IsBit(int state, int flag) { return (state & flag) != 0; }
constexpr void ClearBit(int& state, int flag) { state &= ~flag; }
constexpr void SetBit(int& state, int flag, bool value = true) { state = value ? state | flag : state & ~flag; }

template <class T>
constexpr T Max(T a, T b) {
    return std::max(a, b);
}
constexpr int Max(int a, int b, int c, int d) { return std::max({a, b, c, d}); }
constexpr int Min(int a, int b) { return std::min(a, b); }
// Where the bounds cross, `max` wins.
constexpr int Bound(int value, int min, int max) { return Min(Max(value, min), max); }

// From `min` up to but not including `max`. Crossed bounds are logged and give `min`.
int Random(int min, int max);
// Rounds up with the probability of the fraction, and down otherwise.
int RandomInt(float rate);

float StrToFloat(std::string_view text, float fallback = 0);
int StrToInt(std::string_view text, int fallback = 0);
// Reads "x,y,z". A piece that is no number is 0, and so is everything when a comma is missing.
Engine::Vec3 StrToVector3(std::string_view text);

}  // namespace Corvane::DataUtil
