// Integer arithmetic for fixed-point numbers, which gives the same results on every device.
#pragma once

#include <cstdint>

namespace IntMath {

// Rounded to the nearest, halves away from zero. Throws std::domain_error when `b` is 0.
std::int64_t Divide(std::int64_t a, std::int64_t b);
// Rounded down; 0 for a negative number.
std::int64_t Sqrt(std::int64_t a);

}  // namespace IntMath
