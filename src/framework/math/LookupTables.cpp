/*
 * Builds the sine, cosine, arccosine and arctangent tables by rounding floating-point results to
 * ten-thousandths. Each accessor keeps its table in a local static, so later calls return the same
 * array.
 */
#include "framework/math/LookupTables.h"

#include <cmath>
#include <numbers>
#include <stdexcept>

#include "framework/math/VFactor.h"

namespace {

template <int Count>
std::array<int, Count> Tabulate(double (*function)(int)) {
    std::array<int, Count> table;
    for (int i = 0; i < Count; ++i) table[i] = static_cast<int>(std::lround(function(i) * SinCosLookupTable::FACTOR));
    return table;
}

double AngleAt(int index) { return 2 * std::numbers::pi * index / SinCosLookupTable::COUNT; }

}  // namespace

namespace SinCosLookupTable {

const std::array<int, COUNT>& sin_table() {
    static const auto entries = Tabulate<COUNT>([](int i) { return std::sin(AngleAt(i)); });
    return entries;
}

const std::array<int, COUNT>& cos_table() {
    static const auto entries = Tabulate<COUNT>([](int i) { return std::cos(AngleAt(i)); });
    return entries;
}

int getIndex(std::int64_t nom, std::int64_t den) {
    if (den == 0) throw std::domain_error("the angle's denominator is zero");
    using Wide = __int128;
    // The mask wraps whole turns, negative ones too: -1 becomes 4095. 15708 / 10000 radians gives
    // 1024, a quarter turn, where the sine is 10000. The wide type keeps the products from
    // overflowing.
    return static_cast<int>((Wide{nom} * NOM_MUL / (Wide{den} * VFactor::twoPi.nom)) & MASK);
}

}  // namespace SinCosLookupTable

const std::array<int, AcosLookupTable::COUNT + 1>& AcosLookupTable::table() {
    static const auto entries =
        Tabulate<COUNT + 1>([](int i) { return std::acos(1.0 * (i - HALF_COUNT) / HALF_COUNT); });
    return entries;
}

const std::array<int, Atan2LookupTable::COUNT>& Atan2LookupTable::table() {
    // Both operands are whole: entry 129 is y = 1, x = 1, which gives 7854.
    static const auto entries = Tabulate<COUNT>([](int i) { return std::atan2(i / DIM, i % DIM); });
    return entries;
}
