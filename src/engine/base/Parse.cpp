/*
 * Turns trimmed text into a bool by comparing words, or into a number by std::from_chars, and
 * gives nothing unless the whole text was used.
 */
#include "engine/base/Parse.h"

#include <charconv>
#include <cmath>
#include <cstdint>

#include "engine/base/Strings.h"

namespace Engine {

template <class T>
std::optional<T> TryParse(std::string_view text) {
    text = Trim(text);
    if constexpr (std::is_same_v<T, bool>) {
        if (EqualsIgnoreCase(text, "true")) return true;
        if (EqualsIgnoreCase(text, "false")) return false;
        return std::nullopt;
    } else {
        // std::from_chars takes no plus sign, so "+5" becomes "5". "+-5" keeps its plus and is
        // refused, where stripping it would give -5.
        if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
        T value{};
        const char* end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        // The check of `stop` refuses "12x", and std::isfinite refuses "inf" and "nan", which
        // std::from_chars accepts for floating types.
        if (error != std::errc() || stop != end || !std::isfinite(static_cast<double>(value))) return std::nullopt;
        return value;
    }
}

// The template's body is visible only here, so a further type needs its own line to link.
template std::optional<bool> TryParse(std::string_view);
template std::optional<std::int16_t> TryParse(std::string_view);
template std::optional<std::uint16_t> TryParse(std::string_view);
template std::optional<std::int32_t> TryParse(std::string_view);
template std::optional<std::uint32_t> TryParse(std::string_view);
template std::optional<std::int64_t> TryParse(std::string_view);
template std::optional<std::uint64_t> TryParse(std::string_view);
template std::optional<float> TryParse(std::string_view);
template std::optional<double> TryParse(std::string_view);

}  // namespace Engine
