// Helpers for UTF-8 text. Case is folded for ASCII letters only, and a malformed sequence reads as U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace Engine {

// Strips Unicode white space, the ideographic and the no-break space among it.
std::string_view Trim(std::string_view text);
std::string_view SkipByteOrderMark(std::string_view text);

// Empty pieces are kept, so there is always one more piece than separators.
std::vector<std::string> Split(std::string_view text, char separator);
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to);

// Text from outside made fit for one log line: each control character, NUL among them, as "\x" and two hexadecimal
// digits, and the backslash doubled so that the escapes cannot be forged.
std::string EscapeControls(std::string_view text);

std::string ToLower(std::string_view text);
std::string ToUpper(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// Takes the first code point off `text`, which must not be empty.
char32_t TakeCodePoint(std::string_view& text);
void AppendCodePoint(std::string& text, char32_t codePoint);

// For the lengths, ciphers and escapes that count 16-bit code units.
std::u16string ToUtf16(std::string_view text);
std::string FromUtf16(std::u16string_view units);

}  // namespace Engine
