// One line of text that the player types. Positions in it count characters.
#pragma once

#include <string>

#include "engine/Input.h"
#include "engine/ui/Control.h"
#include "engine/ui/Text.h"

namespace Engine {

class InputField : public Control {
public:
    InputField() { pressedLook = false; }

    Ref<Text> label;           // Shows as much of the text as fits.
    Ref<Graphic> placeholder;  // Shown while the text is empty.
    int characterLimit = 0;    // 0 is none.
    bool password = false;
    int caret = 0;
    int selectionAnchor = 0;  // The other end of the selection.
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    // It takes the focus when it is selected, with the caret at the end.
    bool IsFocused() const { return focused; }
    void Activate();
    void Deactivate();

    // The index of the label's first character in the text.
    int DrawStart() const { return drawStart; }
    void RefreshLabel();

    void Describe(Fields& fields) override;
    void OnEnable() override { RefreshLabel(); }
    void OnFrame() override;
    void OnDisable() override;
    bool Handles(PointerEventKind kind) const override;
    void OnPointer(PointerEventKind kind, PointerData& pointer) override;

private:
    void Press(Key key);
    void ReplaceSelection(std::string_view typed);
    void MoveCaret(int index);
    int IndexAt(const PointerData& pointer) const;

    std::string text;
    bool focused = false;
    int drawStart = 0;
    double blinkStart = 0;
};

}  // namespace Engine
