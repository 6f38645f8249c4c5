// Lettering in the interface, drawn at the size it has on the screen. It is never cut off at its rectangle.
#pragma once

#include <optional>
#include <string>

#include "engine/ui/Alignment.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/TextLayout.h"

namespace Engine {

class Text : public Graphic, public LayoutSource {
public:
    // A range of characters, as an input field marks it.
    struct Selection {
        int anchor = 0;
        int caret = 0;
        bool showsCaret = true;
    };

    Text() { blocksPointer = false; }

    std::shared_ptr<Font> font;  // Null is the default font.
    float fontSize = 30;
    float lineSpacing = 1;
    Alignment alignment = Alignment::Center;
    bool wrap = true;
    bool colorTags = true;
    float outlineWidth = 0;
    Color outlineColor = Black;
    std::optional<Selection> selection;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    // The room that the text needs: on one line for each paragraph, and when wrapped at the rectangle's width.
    float PreferredWidth();
    float PreferredHeight();
    // The index of the gap between characters that is nearest to a point in the rectangle's own space.
    int CharacterIndexAt(Vec2 localPoint);
    Font& UsedFont() const { return font ? *font : *Font::Default(); }

    void Describe(Fields& fields) override;
    void Draw(Painter& painter) override;
    LayoutSizes Measure(Axis axis) override;

private:
    const TextLayout& Arranged();
    float LineStep() const;
    float BlockHeight() const;
    // Where the baseline of a line starts.
    Vec2 Pen(std::size_t line) const;
    float RasterScale(const Painter& painter);
    void DrawCharacters(Painter& painter, float scale, bool outlines) const;
    void DrawSelection(Painter& painter) const;

    std::string text;
    TextLayout layout;
    std::optional<std::pair<std::shared_ptr<Font>, bool>> readWith;  // The font and `colorTags` that `layout` has.
    float drawnScale = 0;
    std::int64_t drawnFrame = -2;
};

// The text under the name that marked-up labels go by.
class RichText : public Text {};

}  // namespace Engine
