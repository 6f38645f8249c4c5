// Trigonometry for fixed-point angles. Every entry is in ten-thousandths, and each table is built at its first use.
#pragma once

#include <array>
#include <cstdint>

namespace SinCosLookupTable {

inline constexpr int BITS = 12;
inline constexpr int COUNT = 1 << BITS;
inline constexpr int MASK = COUNT - 1;
inline constexpr int FACTOR = 10000;
inline constexpr int NOM_MUL = FACTOR * COUNT;

// One full turn.
const std::array<int, COUNT>& sin_table();
const std::array<int, COUNT>& cos_table();
// The entry for nom / den radians. Throws std::domain_error when `den` is 0.
int getIndex(std::int64_t nom, std::int64_t den);

}  // namespace SinCosLookupTable

namespace AcosLookupTable {

inline constexpr int COUNT = 1024;
inline constexpr int HALF_COUNT = COUNT / 2;

// For cosines from -1 to 1, both included.
const std::array<int, COUNT + 1>& table();

}  // namespace AcosLookupTable

namespace Atan2LookupTable {

inline constexpr int BITS = 7;
inline constexpr int BITS2 = 2 * BITS;
inline constexpr int COUNT = 1 << BITS2;
inline constexpr int MASK = COUNT - 1;
inline constexpr int DIM = 1 << BITS;

// The angle of the point (x, y) is at y * DIM + x.
const std::array<int, COUNT>& table();

}  // namespace Atan2LookupTable
