/*
 * Decodes and encodes UTF-8, and builds trimming, UTF-16 conversion and the escaping of log text
 * on that. TakeCodePoint is the centre: it shortens the view it is given by at least one byte, so
 * the loops that call it until the view is empty always end. Trim and ToUtf16 call it directly,
 * the log functions through TakeCharacter, which keeps the raw bytes. Splitting, replacing and
 * case mapping work on plain bytes instead. No state is kept between calls, but returned views
 * point into the caller's text or storage, which must outlive them.
 */
#include "engine/base/Strings.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

constexpr char32_t Replacement = 0xFFFD;
constexpr char32_t HighSurrogates = 0xD800;
constexpr char32_t LowSurrogates = 0xDC00;
constexpr char32_t FirstPairedCodePoint = 0x10000;
// U+FFFD in UTF-8. It tells a replacement character that was really in the text from a malformed
// sequence, since both decode to the same value.
constexpr std::string_view ReplacementCharacter = "\xEF\xBF\xBD";

// Clearing the low 11 bits maps all of 0xD800 to 0xDFFF to 0xD800. IsInBlock clears only 10, which
// separates the high half from the low.
bool IsSurrogate(char32_t unit) { return (unit & ~char32_t{0x7FF}) == HighSurrogates; }
bool IsInBlock(char32_t unit, char32_t block) { return (unit & ~char32_t{0x3FF}) == block; }

bool IsWhiteSpace(char32_t c) {
    return (c >= 0x09 && c <= 0x0D) || c == ' ' || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Only ASCII letters change, so the bytes of longer UTF-8 sequences pass through intact.
char LowerOf(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }
char UpperOf(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Invisible marks that change the order or the breaking of the text around them, so that a line shows other than
// what it holds.
bool IsFormatControl(char32_t c) {
    return c == 0x061C || c == 0x200B || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069) || c == 0xFEFF;
}

// A character that must not reach a log as it is: one that controls a terminal, breaks a line, reorders or hides
// text, or is not one at all.
bool IsControl(std::string_view character) {
    // Line breaks and tabs count as controls here; FitForLog makes its own exception for them.
    if (character.size() == 1) {
        const auto byte = static_cast<unsigned char>(character.front());
        return byte < 0x20 || byte >= 0x7F;  // A lone byte from 0x80 on is a malformed sequence.
    }
    std::string_view rest = character;
    const char32_t c = TakeCodePoint(rest);
    return (c >= 0x80 && c <= 0x9F) || c == 0x2028 || c == 0x2029 || IsFormatControl(c) ||
           (c == Replacement && character != ReplacementCharacter);
}

// The bytes of the first character of `text`, taken off it: a whole sequence, or as far as a malformed one went.
std::string_view TakeCharacter(std::string_view& text) {
    // The difference in size is what was consumed. For E2 82 41 that is the cut sequence E2 82,
    // and 41 is left for the next call.
    const std::string_view whole = text;
    TakeCodePoint(text);
    return whole.substr(0, whole.size() - text.size());
}

void AppendEscapes(std::string& text, std::string_view bytes) {
    constexpr std::string_view Digits = "0123456789ABCDEF";
    for (const char c : bytes) {
        // A plain char may be negative, and shifting it would give a wrong index into Digits.
        const auto byte = static_cast<unsigned char>(c);
        text += {'\\', 'x', Digits[byte >> 4], Digits[byte & 0xF]};
    }
}

// Used only for reserving. The note has 21 bytes of fixed text, which leaves 11 digits for the
// count; a longer one merely makes the string grow.
constexpr std::size_t LeftOutNoteSize = 32;

void AppendLeftOut(std::string& text, std::size_t bytes) { text += "… (" + std::to_string(bytes) + " bytes left out)"; }

std::string MapCharacters(std::string_view text, char (*map)(char)) {
    std::string mapped(text);
    std::ranges::transform(mapped, mapped.begin(), map);
    return mapped;
}

}  // namespace

std::string_view Trim(std::string_view text) {
    // The start of the first character that is not white space, and the end of the latest one. In
    // "  a b " they end up at 2 and 5, so inner spaces stay. If nothing but white space was found,
    // the text has been used up and is returned empty.
    const char* first = nullptr;
    const char* last = nullptr;
    while (!text.empty()) {
        const char* start = text.data();
        if (IsWhiteSpace(TakeCodePoint(text))) continue;
        if (!first) first = start;
        last = text.data();
    }
    return first ? std::string_view(first, last) : text;
}

std::string_view SkipByteOrderMark(std::string_view text) {
    constexpr std::string_view mark = "\xEF\xBB\xBF";
    return text.starts_with(mark) ? text.substr(mark.size()) : text;
}

std::vector<std::string> Split(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    for (auto end = text.find(separator); end != text.npos; end = text.find(separator)) {
        pieces.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    // What follows the last separator, or the whole text without one, so an empty text gives one
    // empty piece.
    pieces.emplace_back(text);
    return pieces;
}

std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
    std::string result;
    // An empty `from` would be found at 0 forever, so it leaves the text unchanged. Inserted text
    // is not searched again: replacing "aa" by "b" in "aaa" gives "ba".
    for (auto at = text.find(from); !from.empty() && at != text.npos; at = text.find(from)) {
        result.append(text.substr(0, at)).append(to);
        text.remove_prefix(at + from.size());
    }
    return result.append(text);
}

std::string EscapeControls(std::string_view text, std::size_t limit) {
    std::string escaped;
    escaped.reserve(std::min(text.size(), limit) + LeftOutNoteSize);
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::string_view character = TakeCharacter(rest);
        const std::size_t before = escaped.size();
        if (IsControl(character)) {
            AppendEscapes(escaped, character);
        } else {
            escaped += character;
        }
        // Characters and escapes are kept whole or not at all, so the one that went over is undone
        // and counted with the rest. With a limit of 5, "ab", a line break and "cd" keep "ab", as
        // the escape would make 6 bytes, and 3 are reported. The count is of original bytes, and
        // the note itself comes on top of the limit.
        if (escaped.size() > limit) {
            escaped.resize(before);
            rest = text.substr(character.data() - text.data());
            break;
        }
    }
    if (!rest.empty()) AppendLeftOut(escaped, rest.size());
    return escaped;
}

std::string_view FitForLog(std::string_view text, std::size_t lineLimit, std::string& storage) {
    // A trial run that writes nothing, so that text which is already fit is returned without a
    // copy.
    const auto fits = [&] {
        std::size_t lineLength = 0;
        for (std::string_view rest = text; !rest.empty();) {
            const std::string_view character = TakeCharacter(rest);
            lineLength = character == "\n" ? 0 : lineLength + character.size();
            if (lineLength > lineLimit || (IsControl(character) && character != "\n" && character != "\t")) {
                return false;
            }
        }
        return true;
    };
    if (fits()) return text;

    // From here on the result is a view of storage and changes with it. `text` must not itself
    // point into storage, which is overwritten while the text is read.
    storage.clear();
    std::size_t lineStart = 0;
    for (std::string_view rest = text; !rest.empty();) {
        const std::string_view character = TakeCharacter(rest);
        const std::size_t before = storage.size();
        if (character == "\n") {
            storage += character;
            lineStart = storage.size();
            continue;
        }
        if (IsControl(character) && character != "\t") {
            AppendEscapes(storage, character);
        } else {
            storage += character;
        }
        // Drops the character that went over and skips to the line break, which stays in `rest` so
        // that the next round copies it and starts a new line. With a limit of 3, "abcde" keeps
        // "abc" and reports 2 bytes. Without a further line break, find gives npos and min turns
        // that into the end of the text.
        if (storage.size() - lineStart > lineLimit) {
            storage.resize(before);
            const std::size_t end = std::min(rest.find('\n'), rest.size());
            AppendLeftOut(storage, character.size() + end);
            rest.remove_prefix(end);
        }
    }
    return storage;
}

std::string ToLower(std::string_view text) { return MapCharacters(text, LowerOf); }
std::string ToUpper(std::string_view text) { return MapCharacters(text, UpperOf); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, LowerOf, LowerOf); }

char32_t TakeCodePoint(std::string_view& text) {
    const auto lead = static_cast<unsigned char>(text.front());
    text.remove_prefix(1);
    // The leading one bits give the sequence length: none for ASCII, two to four for a longer
    // sequence. A single one marks a continuation byte, which cannot start a character.
    const int length = std::countl_one(lead);
    if (length == 0) return lead;
    if (length == 1 || length > 4) return Replacement;

    // Keeps the payload bits of the lead byte, and each following byte adds six. E2 82 AC goes
    // through 0x2 and 0x82 to 0x20AC.
    char32_t codePoint = lead & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        // The byte that does not fit is left in the text, so a broken sequence does not swallow
        // the character after it.
        if (text.empty() || (text.front() & 0xC0) != 0x80) return Replacement;
        codePoint = codePoint << 6 | (text.front() & 0x3F);
        text.remove_prefix(1);
    }
    // The smallest value that needs each length. Longer spellings of small values are refused: C0
    // 80 decodes to 0, which is below 0x80.
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, FirstPairedCodePoint};
    return codePoint < smallest[length] || codePoint > 0x10FFFF || IsSurrogate(codePoint) ? Replacement : codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
    if (codePoint < 0x80) {
        text += static_cast<char>(codePoint);
        return;
    }
    const int following = codePoint < 0x800 ? 1 : codePoint < FirstPairedCodePoint ? 2 : 3;
    // The shift leaves the length marker in the low byte, 0xE0 for two following bytes. U+20AC
    // adds 0x2 to that and becomes E2 82 AC.
    text += static_cast<char>(0xFF80 >> following | codePoint >> 6 * following);
    for (int i = following - 1; i >= 0; --i) text += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

std::u16string ToUtf16(std::string_view text) {
    std::u16string units;
    while (!text.empty()) {
        const char32_t codePoint = TakeCodePoint(text);
        if (codePoint < FirstPairedCodePoint) {
            units += static_cast<char16_t>(codePoint);
        } else {
            // U+1F600 less 0x10000 is 0xF600, whose upper part 0x3D gives D83D and whose low ten
            // bits give DE00. The low half needs no subtraction, because 0x10000 has none of those
            // bits.
            units += static_cast<char16_t>(HighSurrogates + ((codePoint - FirstPairedCodePoint) >> 10));
            units += static_cast<char16_t>(LowSurrogates + (codePoint & 0x3FF));
        }
    }
    return units;
}

std::string FromUtf16(std::u16string_view units) {
    std::string text;
    for (std::size_t i = 0; i < units.size(); ++i) {
        char32_t codePoint = units[i];
        // A pair is joined only when both halves are there, and ++i then skips the second. A half
        // on its own becomes U+FFFD below.
        if (IsInBlock(codePoint, HighSurrogates) && i + 1 < units.size() && IsInBlock(units[i + 1], LowSurrogates)) {
            codePoint = FirstPairedCodePoint + ((codePoint & 0x3FF) << 10 | (units[++i] & 0x3FF));
        }
        AppendCodePoint(text, IsSurrogate(codePoint) ? Replacement : codePoint);
    }
    return text;
}

}  // namespace Engine
