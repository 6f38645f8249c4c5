/*
 * Divides with rounding and takes square roots without any floating point.
 */
#include "framework/math/IntMath.h"

#include <stdexcept>

namespace IntMath {

std::int64_t Divide(std::int64_t a, std::int64_t b) {
    if (b == 0) throw std::domain_error("division by zero");
    // The half takes the quotient's sign: -7 / 2 becomes (-7 - 1) / 2 = -4.
    const int sign = (a < 0) == (b < 0) ? 1 : -1;
    // Wide, since adding the half may overflow.
    return static_cast<std::int64_t>((static_cast<__int128>(a) + sign * (b / 2)) / b);
}

std::int64_t Sqrt(std::int64_t a) {
    if (a <= 0) return 0;
    std::uint64_t root = 0;
    for (std::uint64_t bit = 1u << 31; bit != 0; bit >>= 1) {
        // A bit stays if the square still fits: 10 keeps 2, then 1, which gives 3.
        if ((root | bit) * (root | bit) <= static_cast<std::uint64_t>(a)) root |= bit;
    }
    return static_cast<std::int64_t>(root);
}

}  // namespace IntMath
