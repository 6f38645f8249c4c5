// Helpers for UTF-8 text. Case is folded for ASCII letters only, and a malformed sequence reads as U+FFFD.
#pragma once

#include <cstddef>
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

// Text from outside made fit for one log line: each byte of a control character (NUL, line breaks and escapes among
// them, C1 controls and the line and paragraph separators too), of a mark that reorders or hides text (the
// bidirectional controls, the zero-width space, the byte-order mark) and of a malformed sequence as "\x" and two
// hexadecimal digits. Everything else stays as it came, backslashes too, so that JSON reads as it was sent, and text
// escaped once gains no escapes from a second pass. Of a longer text, only what fits in `limit` bytes is kept, followed
// by how many bytes were left out.
inline constexpr std::size_t EscapedTextLimit = 2048;
std::string EscapeControls(std::string_view text, std::size_t limit = EscapedTextLimit);

// The same escapes for a whole log text, whose line breaks and tabs stay: a line longer than `lineLimit` bytes keeps
// what fits and says how many bytes it left out. The text itself when it is fit.
std::string_view FitForLog(std::string_view text, std::size_t lineLimit, std::string& storage);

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
