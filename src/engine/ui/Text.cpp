/*
 * Arranges text into lines and draws it glyph by glyph. The layout is kept in units of the font
 * size and multiplied by fontSize on use, so a new size needs no new reading of the text.
 * BlockHeight, Pen and the drawing methods use the layout as it stands, so Arranged has to run
 * before them.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <limits>

#include "engine/base/Time.h"
#include "engine/render/Painter.h"

namespace Engine {
namespace {

constexpr float LargestRaster = 400;  // Pixels. Larger lettering is stretched.
constexpr Color SelectionColor{0.37f, 0.75f, 0.95f, 0.5f};

}  // namespace

void Text::SetText(std::string_view value) {
    if (text == value) return;
    text = value;
    readWith.reset();
}

void Text::Describe(Fields& fields) {
    Graphic::Describe(fields);
    fields("text", text)("font", font)("fontSize", fontSize)("lineSpacing", lineSpacing)("alignment", alignment);
    fields("wrap", wrap)("colorTags", colorTags)("outlineWidth", outlineWidth)("outlineColor", outlineColor);
    // The fields may have replaced the text without SetText, so the layout has to be read again.
    readWith.reset();
}

// Reading happens only after a change of text, font or colorTags. Wrapping is repeated in each
// call, because the rectangle's width or the font size may have changed since.
const TextLayout& Text::Arranged() {
    if (!readWith || readWith->first != font || readWith->second != colorTags) {
        layout.Read(text, colorTags, UsedFont());
        readWith.emplace(font, colorTags);
    }
    // A rectangle 300 wide at font size 30 wraps at 10.
    layout.Wrap(wrap && fontSize > 0 ? Rectangle().Size().x / fontSize : std::numeric_limits<float>::max());
    return layout;
}

float Text::LineStep() const { return UsedFont().LineHeight() * fontSize * lineSpacing; }

float Text::BlockHeight() const {
    // Line spacing counts between lines but not for the first. With a line height of 1.2, size 30
    // and spacing 1.5, three lines take 36 + 2 * 54 = 144. There must be at least one line, as
    // size() is unsigned.
    return UsedFont().LineHeight() * fontSize + LineStep() * (layout.Lines().size() - 1);
}

float Text::PreferredWidth() { return Arranged().NaturalWidth() * fontSize; }

float Text::PreferredHeight() {
    Arranged();
    return BlockHeight();
}

LayoutSizes Text::Measure(Axis axis) {
    // Minimum and flexible size stay negative, which is no opinion. The height depends on the
    // rectangle's present width, so that must be settled first.
    return {.preferred = axis == Horizontal ? PreferredWidth() : PreferredHeight()};
}

Vec2 Text::Pen(std::size_t line) const {
    const Rect area = Rectangle().LocalRect();
    const Vec2 size(layout.Lines()[line].width * fontSize, BlockHeight());
    // Each line is aligned by its own width, but vertically the block moves as one.
    const Vec2 lead = (area.Size() - size) * LeadingShare(alignment);
    return {area.x + lead.x, area.Max().y - lead.y - UsedFont().Ascent() * fontSize - LineStep() * line};
}

int Text::CharacterIndexAt(Vec2 localPoint) {
    const auto& lines = Arranged().Lines();
    const float descent = (UsedFont().LineHeight() - UsedFont().Ascent()) * fontSize;
    std::size_t line = 0;
    while (line + 1 < lines.size() && localPoint.y < Pen(line).y - descent) ++line;

    std::size_t index = lines[line].begin;
    for (float x = Pen(line).x; index < lines[line].end; ++index) {
        const float advance = layout.Characters()[index].advance * fontSize;
        // The middle of a character decides: in one 20 wide, a point at 9 gives the gap before it
        // and one at 11 the gap after it. Beyond the last character the result is the line's end.
        if (localPoint.x < x + advance * 0.5f) break;
        x += advance;
    }
    return static_cast<int>(index);
}

// Every size needs glyphs of its own, so a text that is growing or shrinking stretches those of its resting size.
float Text::RasterScale(const Painter& painter) {
    const float scale = painter.Scale();
    // Changing means drawn in the previous frame at another scale. Text that was not drawn then
    // starts sharp at once.
    const bool changing = drawnFrame == Time::FrameCount() - 1 && std::abs(scale - drawnScale) > scale * 1e-5f;
    drawnScale = scale;
    drawnFrame = Time::FrameCount();
    // A font size of 100 at scale 6 would need 600 pixels, so it is rasterized at scale 4 and
    // stretched.
    return std::min(changing ? painter.CanvasScale() : scale, LargestRaster / fontSize);
}

void Text::Draw(Painter& painter) {
    if (fontSize <= 0 || color.a <= 0) return;
    Arranged();
    const float scale = RasterScale(painter);
    if (selection) DrawSelection(painter);
    // All outlines go first, so that none covers a neighbouring letter.
    if (outlineWidth > 0) DrawCharacters(painter, scale, true);
    DrawCharacters(painter, scale, false);
}

void Text::DrawCharacters(Painter& painter, float scale, bool outlines) const {
    const int size = static_cast<int>(std::lround(fontSize * scale));
    // A thin outline still gets one pixel instead of rounding away.
    const int outline = outlines ? std::clamp(static_cast<int>(std::lround(outlineWidth * scale)), 1, size + 1) : 0;
    // An exact comparison works here, because RasterScale returns the very value it stored unless
    // it chose another scale.
    const bool pixelForPixel = scale == drawnScale;
    if (size < 1) return;

    Font& typeface = UsedFont();
    for (std::size_t line = 0; line < layout.Lines().size(); ++line) {
        Vec2 pen = Pen(line);
        for (std::size_t i = layout.Lines()[line].begin; i < layout.Lines()[line].end; ++i) {
            const TextLayout::Character& character = layout.Characters()[i];
            // Spaces and control characters have no picture but still move the pen.
            const Font::Glyph glyph =
                character.code > ' ' ? typeface.Picture(character.code, size, outline) : Font::Glyph{};
            if (glyph.page) {
                // The text's own alpha is replaced by 1 here because the next line applies it;
                // otherwise 0.5 would count twice and give 0.25.
                Color ink = outlines ? outlineColor : character.color.value_or(Color(Vec3(color), 1));
                ink.a *= color.a;
                // Only the corner is snapped, not the pen, so rounding doesn't add up along the
                // line. Glyph measures are pixels, and dividing by the scale turns them into
                // units.
                const Vec2 corner = (pixelForPixel ? painter.Snapped(pen) : pen) + glyph.offset / scale;
                const Vec2 extent = glyph.source.Size() / scale;
                painter.Quad({corner.x, corner.y, extent.x, extent.y}, glyph.page, glyph.source, ink);
            }
            pen.x += character.advance * fontSize;
        }
    }
}

// On the first line only, which is all that an input field has.
void Text::DrawSelection(Painter& painter) const {
    const Vec2 pen = Pen(0);
    const auto edge = [&](int index) {
        // A selection may reach beyond the characters in the label, so its ends are held to the
        // line.
        return pen.x + layout.Width(0, std::clamp(index, 0, static_cast<int>(layout.Lines()[0].end))) * fontSize;
    };
    const float height = UsedFont().LineHeight() * fontSize;
    const float bottom = pen.y + UsedFont().Ascent() * fontSize - height;
    const float caret = edge(selection->caret);
    const float anchor = edge(selection->anchor);
    painter.Fill({std::min(caret, anchor), bottom, std::abs(caret - anchor), height}, SelectionColor);
    // The caret is at least one screen pixel wide, even when the canvas is scaled far down.
    if (selection->showsCaret) painter.Fill({caret, bottom, std::max(2.0f, 1 / painter.Scale()), height}, color);
}

}  // namespace Engine
