/*
 * Measures characters and packs their pictures on texture pages. The font file is opened twice:
 * one handle keeps a single large size for measuring, while the other changes its size and outline
 * for each new picture. Advances and glyphs are cached in Face when first asked for. Picture also
 * drops the glyphs together with their pages once there are too many, which it considers at the
 * first call of a frame.
 */
#include "engine/render/Font.h"

#include <SDL_ttf.h>

#include <unordered_map>
#include <utility>

#include "engine/base/Forever.h"
#include "engine/base/Time.h"
#include "engine/render/SdlHandles.h"

namespace Engine {
namespace {

constexpr const char* DefaultFile = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";
constexpr const char* DefaultFilePackage = "fonts-wqy-microhei";
constexpr int MeasuringSize = 1024;  // So large that rounding to pixels does not show in the measures.
constexpr int PageSide = 512;
constexpr std::size_t MostPages = 24;
constexpr Pixel Blank{255, 255, 255, 0};

using FontHandle = std::unique_ptr<TTF_Font, decltype(&TTF_CloseFont)>;

FontHandle Open(const Path& file, int hinting) {
    // If the library cannot start, no file is opened, and the null handle leads to the same error
    // as an unreadable font.
    FontHandle font(TTF_WasInit() || TTF_Init() == 0 ? TTF_OpenFont(file.c_str(), MeasuringSize) : nullptr,
                    &TTF_CloseFont);
    if (!font) {
        const std::string hint = file == DefaultFile ? std::string(" (install ") + DefaultFilePackage + ")" : "";
        throw ContentError("cannot read the font " + file.string() + ": " + TTF_GetError() + hint);
    }
    TTF_SetFontHinting(font.get(), hinting);
    return font;
}

// Pages that are filled with glyphs row by row, a blank pixel apart.
class Atlas {
public:
    // The glyph's offset is that of the ink's lower left from the picture's upper left.
    Font::Glyph Add(const Bitmap& picture) {
        // The bounds start inside out, so the first pixel with ink sets both. Without ink, `last`
        // stays at -1 and the glyph has no page.
        glm::ivec2 first(picture.width, picture.height);
        glm::ivec2 last(-1);
        for (int y = 0; y < picture.height; ++y) {
            for (int x = 0; x < picture.width; ++x) {
                if (picture.At(x, y).a == 0) continue;
                first = glm::min(first, {x, y});
                last = glm::max(last, {x, y});
            }
        }
        if (last.x < 0) return {};

        const glm::ivec2 size = last - first + 1;
        // Ink of 10 by 12 reserves 12 by 14, a blank pixel on each side; the + 1 steps over the
        // left and upper margin. Reserve places on the last page, which is therefore the one to
        // edit.
        const glm::ivec2 place = Reserve(size + 2) + 1;
        Bitmap& page = pages.back()->Edit();
        for (int y = 0; y < size.y; ++y) {
            // Only alpha is copied. The page stays white throughout, so smoothing at the edges
            // brings in no other colour.
            for (int x = 0; x < size.x; ++x)
                page.At(place.x + x, place.y + y).a = picture.At(first.x + x, first.y + y).a;
        }
        // The blank margin is drawn too, so that the edges stay soft when the glyph is turned or scaled.
        const Vec4 source(place.x - 1, page.height - place.y - size.y - 1, size + 2);
        // Bitmap rows count down, but `source` and the offset count up. On a page 512 high, ink 12
        // high at row 1 has its source at 512 - 1 - 12 - 1 = 498. The offset goes below the last
        // inked row and then one more for the margin.
        return {pages.back().get(), {source.x, source.y, source.z, source.w}, {first.x - 1, -last.y - 2}};
    }

    std::size_t PageCount() const { return pages.size(); }

private:
    glm::ivec2 Reserve(glm::ivec2 size) {
        // The next row begins below the tallest glyph of the full one.
        if (pen.x + size.x > PageSide) pen = {0, rowEnd};
        if (pages.empty() || pen.x + size.x > pages.back()->Width() || pen.y + size.y > pages.back()->Height()) {
            // A side exceeds the usual one only for a glyph that needs it: 600 by 100 gets a page
            // of 600 by 512.
            const glm::ivec2 side = glm::max(size, PageSide);
            pages.push_back(std::make_shared<Texture>(Bitmap(side.x, side.y, Blank)));
            // Painter then draws from the page at full size. Halving would blend neighbouring
            // glyphs into one another.
            pages.back()->reducible = false;
            pen = {0, 0};
            rowEnd = 0;
        }
        rowEnd = std::max(rowEnd, pen.y + size.y);
        return std::exchange(pen, {pen.x + size.x, pen.y});
    }

    std::vector<std::shared_ptr<Texture>> pages;
    glm::ivec2 pen{0};
    int rowEnd = 0;
};

}  // namespace

// The glyphs hold plain pointers to the atlas's pages, so the two must be emptied together.
struct Font::Face {
    FontHandle measuring;
    FontHandle drawing;
    std::unordered_map<char32_t, float> advances;
    std::unordered_map<std::uint64_t, Glyph> glyphs;
    Atlas atlas;
    std::int64_t lastFrame = -1;

    Glyph Rasterise(char32_t character, int size, int outline) {
        TTF_Font* font = drawing.get();
        TTF_SetFontSize(font, size);
        // The handle may still have the outline of the previous glyph, and the metrics are wanted
        // without one.
        TTF_SetFontOutline(font, 0);
        int left = 0;
        int top = 0;
        TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);
        // The picture starts at the pen and at the font's ascent, or further out where the ink does.
        const Vec2 origin(std::min(left, 0) - outline, std::max(TTF_FontAscent(font), top) + outline);

        TTF_SetFontOutline(font, outline);
        const SurfaceHandle surface(TTF_RenderGlyph32_Blended(font, character, {255, 255, 255, 255}));
        Glyph glyph = surface ? atlas.Add(ToBitmap(*surface)) : Glyph{};
        // Makes the offset relative to the pen instead of the picture's corner. With left -2,
        // ascent 40, top 38 and an outline of 3, the origin is (-5, 43).
        glyph.offset += origin;
        return glyph;
    }
};

// Measures are taken without hinting, which would bend them towards the pixel grid. If either
// handle fails to open, the exception leaves no font behind.
Font::Font(const Path& file)
    : face(std::make_unique<Face>(Face{Open(file, TTF_HINTING_NONE), Open(file, TTF_HINTING_LIGHT)})) {
    name = file.stem().string();
}

Font::~Font() = default;

const std::shared_ptr<Font>& Font::Default() {
    struct Holder {
        std::shared_ptr<Font> font = std::make_shared<Font>(DefaultFile);
    };
    return Forever<Holder>().font;
}

float Font::Advance(char32_t character) {
    const auto [entry, added] = face->advances.try_emplace(character);
    if (added) {
        // Stays 0, and is cached so, if the font gives no metrics.
        int advance = 0;
        TTF_GlyphMetrics32(face->measuring.get(), character, nullptr, nullptr, nullptr, nullptr, &advance);
        // An advance of 512 at the measuring size becomes 0.5 of any font size.
        entry->second = static_cast<float>(advance) / MeasuringSize;
    }
    return entry->second;
}

float Font::Ascent() const { return static_cast<float>(TTF_FontAscent(face->measuring.get())) / MeasuringSize; }

float Font::LineHeight() const { return static_cast<float>(TTF_FontHeight(face->measuring.get())) / MeasuringSize; }

Font::Glyph Font::Picture(char32_t character, int size, int outline) {
    // Resizing the window leaves glyphs of every size behind. They go between frames, when nothing refers to them.
    if (std::exchange(face->lastFrame, Time::FrameCount()) != Time::FrameCount() &&
        face->atlas.PageCount() > MostPages) {
        // The exchange above takes place on every call, so pages that pass the limit in mid-frame
        // last until the next frame.
        face->glyphs.clear();
        face->atlas = {};
    }
    // The character takes the upper 32 bits, the size the next 16 and the outline the lowest 16.
    // Keys stay distinct as long as size and outline each fit their 16 bits.
    const std::uint64_t key = std::uint64_t{character} << 32 | static_cast<std::uint32_t>(size << 16 | outline);
    const auto [entry, added] = face->glyphs.try_emplace(key);
    if (added) entry->second = face->Rasterise(character, size, outline);
    return entry->second;
}

}  // namespace Engine
