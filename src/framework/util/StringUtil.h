// Text from a file's bytes, and the parts of a file's name.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Bytes.h"

namespace Corvane::StringUtil {

inline constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";

// A mark that nothing follows stays.
std::string GetStringWithoutBOM(Engine::ByteView bytes);

// The text before the last separator, and the text from it on. Both give the whole name when the separator is absent
// or opens it.
std::string GetPrefix(std::string_view name, std::string_view separator = ".");
std::string GetSuffix(std::string_view name, std::string_view separator = ".");

// The number in "icon_15" or "15". Throws FormatError when there is none.
int GetFileID(std::string_view name);

}  // namespace Corvane::StringUtil
