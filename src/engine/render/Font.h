// A typeface: its measures, and pictures of its characters at whatever size the screen needs. Main thread only.
#pragma once

#include <memory>

#include "engine/base/Files.h"
#include "engine/render/Texture.h"

namespace Engine {

class Font : public Asset {
public:
    struct Glyph {
        const Texture* page = nullptr;  // White on transparent. Null for a character without ink.
        Rect source;                    // In pixels from the page's lower left.
        Vec2 offset{0};                 // Of its lower left from the pen, which is on the baseline.
    };

    // Throws ContentError when the file is no font.
    explicit Font(const Path& file);
    ~Font() override;
    // The Chinese font that texts use unless they are given another. Throws ContentError when it is not installed.
    static const std::shared_ptr<Font>& Default();

    // These are in multiples of the font size.
    float Advance(char32_t character);
    float Ascent() const;
    float LineHeight() const;

    // The character `size` pixels high or, with an `outline` of that many pixels, the band along its edge. Good until
    // the end of the frame.
    Glyph Picture(char32_t character, int size, int outline = 0);

private:
    struct Face;
    std::unique_ptr<Face> face;
};

}  // namespace Engine
