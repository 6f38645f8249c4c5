// A fraction, by which fixed-point values are scaled.
#pragma once

#include <cstdint>

struct VFactor {
    static const VFactor zero, one, pi, twoPi;

    std::int64_t nom = 0;
    std::int64_t den = 1;
};

inline constexpr VFactor VFactor::zero{0, 1};
inline constexpr VFactor VFactor::one{1, 1};
inline constexpr VFactor VFactor::pi{31416, 10000};
inline constexpr VFactor VFactor::twoPi{62832, 10000};
