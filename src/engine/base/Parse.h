// Numbers and booleans from text. The whole text must parse, blanks around it are allowed, and no locale applies.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine {

class FormatError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

// T is bool ("true" or "false" in any case), a 16-, 32- or 64-bit integer, float or double. Nothing for malformed
// text, for a number out of T's range and for one that is not finite.
template <class T>
std::optional<T> TryParse(std::string_view text);

// Throws FormatError where TryParse gives nothing.
template <class T>
T Parse(std::string_view text) {
    if (const auto value = TryParse<T>(text)) return *value;
    throw FormatError("cannot parse \"" + std::string(text) + "\"");
}

}  // namespace Engine
