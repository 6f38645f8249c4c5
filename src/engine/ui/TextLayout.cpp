#include "engine/ui/TextLayout.h"

#include <charconv>
#include <utility>

#include "engine/base/Strings.h"

namespace Engine {
namespace {

constexpr std::string_view OpeningTag = "<color=";
constexpr std::string_view ClosingTag = "</color>";
constexpr std::u32string_view NeverFirst = U"，。、！？；：）】》」』〕〉”’…—～·％℃,.!?;:)]}%~";
constexpr std::u32string_view NeverLast = U"（【《「『〔〈“‘￥([{$";
constexpr float Tolerance = 1e-3f;  // A rectangle sized to its text must hold it, whatever the rounding.

constexpr std::pair<std::string_view, std::string_view> NamedColors[] = {
    {"black", "#000000"},  {"blue", "#0000FF"}, {"green", "#008000"}, {"grey", "#808080"},
    {"orange", "#FFA500"}, {"red", "#FF0000"},  {"white", "#FFFFFF"}, {"yellow", "#FFFF00"}};

std::optional<Color> ParseColor(std::string_view text) {
    for (const auto& [name, digits] : NamedColors) {
        if (EqualsIgnoreCase(text, name)) text = digits;
    }
    if (!text.starts_with('#') || (text.size() != 7 && text.size() != 9)) return std::nullopt;
    Color color = White;
    for (int channel = 0; channel < static_cast<int>(text.size() / 2); ++channel) {
        const char* pair = text.data() + 1 + channel * 2;
        std::uint8_t value = 0;
        if (std::from_chars(pair, pair + 2, value, 16).ptr != pair + 2) return std::nullopt;
        color[channel] = value / 255.0f;
    }
    return color;
}

// Takes a tag off the front of the text and applies it. What only looks like one stays, and is shown.
bool TakeTag(std::string_view& text, std::vector<Color>& open) {
    if (!open.empty() && text.starts_with(ClosingTag)) {
        open.pop_back();
        text.remove_prefix(ClosingTag.size());
        return true;
    }
    const std::size_t end = text.starts_with(OpeningTag) ? text.find('>') : text.npos;
    const auto color = end == text.npos ? std::nullopt : ParseColor(text.substr(0, end).substr(OpeningTag.size()));
    if (!color) return false;
    open.push_back(*color);
    text.remove_prefix(end + 1);
    return true;
}

// Lines may break on either side of Chinese, Japanese and Korean characters and of what is set like them.
bool IsWide(char32_t code) { return code >= 0x2E80 || (code >= 0x2010 && code <= 0x2026); }

bool MayBreakBetween(char32_t before, char32_t after) {
    if (after == ' ' || NeverFirst.find(after) != NeverFirst.npos || NeverLast.find(before) != NeverLast.npos) {
        return false;
    }
    return before == ' ' || before == '-' || IsWide(before) || IsWide(after);
}

}  // namespace

void TextLayout::Read(std::string_view text, bool tags, Font& font) {
    characters.clear();
    wrappedAt.reset();
    naturalWidth = 0;
    std::vector<Color> open;
    float width = 0;
    while (!text.empty()) {
        if (tags && TakeTag(text, open)) continue;
        const char32_t code = TakeCodePoint(text);
        const float advance = code == '\t' ? 2 : code < ' ' ? 0 : font.Advance(code);
        characters.push_back({code, open.empty() ? std::nullopt : std::optional(open.back()), advance});
        width = code == '\n' ? 0 : width + advance;
        naturalWidth = std::max(naturalWidth, width);
    }
}

void TextLayout::Wrap(float width) {
    if (std::exchange(wrappedAt, width) == width) return;
    lines.clear();
    std::size_t begin = 0;
    std::size_t lastBreak = 0;
    float used = 0;
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const Character& character = characters[i];
        if (character.code == '\n') {
            lines.push_back({begin, i, used});
            begin = i + 1;
            used = 0;
            continue;
        }
        if (i > begin && MayBreakBetween(characters[i - 1].code, character.code)) lastBreak = i;
        if (i > begin && character.code != ' ' && used + character.advance > width + Tolerance) {
            const std::size_t end = lastBreak > begin ? lastBreak : i;
            std::size_t inkEnd = end;
            while (inkEnd > begin && characters[inkEnd - 1].code == ' ') --inkEnd;
            lines.push_back({begin, end, Width(begin, inkEnd)});
            begin = end;
            used = Width(begin, i);
        }
        used += character.advance;
    }
    lines.push_back({begin, characters.size(), used});
}

float TextLayout::Width(std::size_t begin, std::size_t end) const {
    float width = 0;
    for (std::size_t i = begin; i < end; ++i) width += characters[i].advance;
    return width;
}

}  // namespace Engine
