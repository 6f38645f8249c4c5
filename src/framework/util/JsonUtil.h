// JSON text. An object of any type that has a to_json for Engine::Json can be passed as it is.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace Corvane::JsonUtil {

// An empty `newLine` means "\n".
std::string ToJson(const Engine::Json& object, bool prettyPrint = false, bool unicodeEscape = false,
                   std::string_view newLine = {});
inline std::string ToPrettyJson(const Engine::Json& object, std::string_view newLine = {}) {
    return ToJson(object, true, true, newLine);
}

// Writes every UTF-16 unit beyond ASCII as a backslash, "u" and four hexadecimal digits.
std::string UnicodeEscape(std::string_view text);

// A value as plain text, so that 7 and "7" read alike. A list or an object reads as its brackets alone.
std::string TextForm(const Engine::Json& value);

}  // namespace Corvane::JsonUtil
