/*
 * Supplies table bytes through an installed loader, and packs one to four key columns into the
 * 64-bit number that identifies a row.
 */
#include "config/csv/CSVHelper.h"

#include <stdexcept>
#include <utility>

#include "framework/logging/Logger.h"

namespace CSVHelper {
namespace {

// Going through unsigned stops sign extension, so a key of -1 cannot set the bits of its
// neighbours.
RowKey Wide(int key) { return static_cast<std::uint32_t>(key); }

RowKey Narrow(int key) {
    if (!std::in_range<std::int16_t>(key)) throw std::overflow_error(Engine::Format("key {0} exceeds 16 bits", key));
    return static_cast<std::uint16_t>(key);
}

}  // namespace

std::string Combine(std::string_view fileName) { return Engine::Format("{0}/{1}", PATH_NAME, fileName); }

std::optional<Engine::Bytes> GetBytes(const std::string& path) {
    if (loadBytes) return loadBytes(path);
    Logger::LogError("没有实现加载委托！请先设置loadBytes！");
    return std::nullopt;
}

// Keys 1 and 2 give 1 + 2 * 2^32 = 8589934593. An empty span also ends in the default case.
RowKey PackKeys(std::span<const int> keys) {
    switch (keys.size()) {
        case 1: return static_cast<RowKey>(std::int64_t{keys[0]});
        case 2: return Wide(keys[0]) | Wide(keys[1]) << 32;
        case 3: return Wide(keys[0]) | Narrow(keys[1]) << 32 | Narrow(keys[2]) << 48;
        case 4: return Narrow(keys[0]) | Narrow(keys[1]) << 16 | Narrow(keys[2]) << 32 | Narrow(keys[3]) << 48;
        default: Logger::LogWarning("不支持5个key"); return 0;
    }
}

}  // namespace CSVHelper
