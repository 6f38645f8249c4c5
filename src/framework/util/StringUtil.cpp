/*
 * Turns bytes into text and cuts names at a separator, falling back to the whole name when there
 * is no usable cut.
 */
#include "framework/util/StringUtil.h"

#include "engine/base/Parse.h"
#include "engine/base/Strings.h"

namespace Corvane::StringUtil {
namespace {

// Position 0 is refused like npos, so ".png" stays whole instead of giving an empty prefix.
bool Divides(std::size_t position) { return position != 0 && position != std::string_view::npos; }

}  // namespace

std::string GetStringWithoutBOM(Engine::ByteView bytes) {
    const std::string_view text = Engine::AsText(bytes);
    return std::string(text == ByteOrderMark ? text : Engine::SkipByteOrderMark(text));
}

std::string GetPrefix(std::string_view name, std::string_view separator) {
    const auto position = name.rfind(separator);
    return std::string(Divides(position) ? name.substr(0, position) : name);
}

std::string GetSuffix(std::string_view name, std::string_view separator) {
    const auto position = name.rfind(separator);
    // The separator stays in the suffix: "a.b.png" gives ".png" here and "a.b" from GetPrefix.
    return std::string(Divides(position) ? name.substr(position) : name);
}

int GetFileID(std::string_view name) {
    // The first underscore decides, so for "icon_big_15" the text to parse is "big_15".
    const auto position = name.find('_');
    return Engine::Parse<int>(Divides(position) ? name.substr(position + 1) : name);
}

}  // namespace Corvane::StringUtil
