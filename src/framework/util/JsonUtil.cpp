#include "framework/util/JsonUtil.h"

#include <fmt/format.h>

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "framework/util/NewLine.h"

namespace Corvane::JsonUtil {

std::string ToJson(const Engine::Json& object, bool prettyPrint, bool unicodeEscape, std::string_view newLine) {
    const std::string text =
        object.dump(prettyPrint ? 4 : -1, ' ', unicodeEscape, Engine::Json::error_handler_t::replace);
    // Line ends inside strings are escaped by now, so those that are left belong to the layout.
    return newLine.empty() ? text : Engine::ReplaceAll(text, NewLine::Unix, newLine);
}

std::string UnicodeEscape(std::string_view text) {
    std::string escaped;
    for (const unsigned unit : Engine::ToUtf16(text)) {
        escaped += unit < 128 ? std::string(1, static_cast<char>(unit)) : fmt::format("\\u{:04x}", unit);
    }
    return escaped;
}

std::string TextForm(const Engine::Json& value) {
    if (value.is_structured()) return value.is_array() ? "[]" : "{}";
    return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace Corvane::JsonUtil
