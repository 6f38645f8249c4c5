// A stretch of a remote pack that one ranged request fetches, with the entries that lie in it.
#pragma once

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "hotupdate/pack/RPKFileInfo.h"

namespace Corvane::RPK {

class BlockRange {
public:
    std::int64_t start = 0;  // Absolute offsets in the pack file, both inclusive.
    std::int64_t end = 0;
    std::vector<RPKFileInfo> files;  // Their offsets count from the block's first byte.

    std::int64_t Length() const { return end - start + 1; }
    // In 64 bits: a block comes from a remote header, whose ranges may count far beyond what an int holds.
    std::int64_t MegaSize() const { return Length() / (1 << 20); }
    // "bytes=start-end"
    std::string ToString() const { return fmt::format("bytes={}-{}", start, end); }
};

// A total of lengths, which are never negative. Ranges from a remote header may add up past 64 bits, so the total stops
// at the largest value, which no disk has room for, instead of turning negative.
inline std::int64_t AddLength(std::int64_t total, std::int64_t length) {
    constexpr auto largest = std::numeric_limits<std::int64_t>::max();
    return length > largest - total ? largest : total + length;
}

}  // namespace Corvane::RPK
