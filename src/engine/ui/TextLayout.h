// A text as characters with colours, broken into lines. Lengths are multiples of the font size.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/render/Font.h"

namespace Engine {

class TextLayout {
public:
    struct Character {
        char32_t code;
        std::optional<Color> color;  // From a colour tag.
        float advance;
    };
    struct Line {
        std::size_t begin;
        std::size_t end;
        float width;  // Without the spaces at which it was wrapped.
    };

    // With `tags`, <color=#RRGGBB>, <color=#RRGGBBAA> or <color=name> colours the text up to </color>.
    void Read(std::string_view text, bool tags, Font& font);
    // Latin words stay whole where they can, no line starts with closing punctuation, and none ends with opening.
    void Wrap(float width);

    const std::vector<Character>& Characters() const { return characters; }
    const std::vector<Line>& Lines() const { return lines; }
    // Of the longest line when nothing is wrapped.
    float NaturalWidth() const { return naturalWidth; }
    float Width(std::size_t begin, std::size_t end) const;

private:
    std::vector<Character> characters;
    std::vector<Line> lines;
    float naturalWidth = 0;
    std::optional<float> wrappedAt;
};

}  // namespace Engine
