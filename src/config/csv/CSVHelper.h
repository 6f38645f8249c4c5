// Where table files come from, and how a row's key columns are packed into one number.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

using RowKey = std::uint64_t;

namespace CSVHelper {

inline constexpr std::string_view PATH_NAME = "Data/Table";

using LoadBytesHandler = std::function<std::optional<Engine::Bytes>(const std::string& path)>;
using TextFilter = std::function<std::string(const std::string& text, const std::string& tableName)>;

inline LoadBytesHandler loadBytes;  // Installed by AssetManagerSetup::Setup.
inline TextFilter textFilter;       // Applied to translated columns that are read by index.
// Told of a table file that stopped short or would not read. True when a whole one has taken its place, which is then
// read instead, once.
inline std::function<bool(const std::string& path)> onDamagedFile;

std::string Combine(std::string_view fileName);
std::optional<Engine::Bytes> GetBytes(const std::string& path);

// One key is sign-extended. Two take 32 bits each, three take 32, 16 and 16, and four take 16 each, the first lowest.
// Throws std::overflow_error for a key that does not fit its 16 bits. More than four give 0 after a warning.
RowKey PackKeys(std::span<const int> keys);

// Each key is an int or a member of an id enumeration.
template <class... Keys>
RowKey GetKey(Keys... keys) {
    const int numbers[]{static_cast<int>(keys)...};
    return PackKeys(numbers);
}

}  // namespace CSVHelper
