// The formatter for "{0}" texts, which come from tables and translations at run time.
//
// An item is {index} or {index:style}; "{{" and "}}" are braces. Numbers take the styles "00" and "0.0#" (digit
// patterns), D2, F1, N0, P0 and X2, and round halves away from zero. Booleans read "True" and "False", and named
// enumerations read as their names.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "engine/base/Enum.h"
#include "engine/base/Parse.h"

namespace Engine {

// One argument: a number, a text, an enumeration, a path, or anything with ToString().
class FormatArg {
public:
    template <class T>
    FormatArg(const T& argument) {
        if constexpr (std::is_same_v<T, bool>) {
            value = std::string(argument ? "True" : "False");
        } else if constexpr (std::is_same_v<T, char>) {
            value = std::string(1, argument);
        } else if constexpr (NamedEnum<T>) {
            value = EnumName(argument);
        } else if constexpr (std::is_unsigned_v<T>) {
            value = static_cast<std::uint64_t>(argument);
        } else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>) {
            value = static_cast<std::int64_t>(argument);
        } else if constexpr (std::is_floating_point_v<T>) {
            value = argument;
        } else if constexpr (requires { argument.ToString(); }) {
            value = argument.ToString();
        } else {
            value = std::string(argument);
        }
    }

    std::string Text(std::string_view style = {}) const;

private:
    std::variant<std::string, std::int64_t, std::uint64_t, float, double> value;
};

// Throws FormatError for a stray brace or an index without an argument.
std::string FormatList(std::string_view format, std::span<const FormatArg> arguments);

template <class... Args>
std::string Format(std::string_view format, const Args&... arguments) {
    return FormatList(format, std::array<FormatArg, sizeof...(Args)>{FormatArg(arguments)...});
}

// The text form of one value: ToText(2.5f) is "2.5", ToText(7, "00") is "07".
inline std::string ToText(const FormatArg& value, std::string_view style = {}) { return value.Text(style); }

}  // namespace Engine
