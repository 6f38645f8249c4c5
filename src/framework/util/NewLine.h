// Line ends.
#pragma once

#include <string_view>

namespace Corvane::NewLine {

// Names two line-end sequences and makes the single line feed the default.
inline constexpr std::string_view Windows = "\r\n";
inline constexpr std::string_view Unix = "\n";
inline constexpr std::string_view DEFAULT = Unix;

}  // namespace Corvane::NewLine
