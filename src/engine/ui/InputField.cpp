/*
 * Edits one line of text from keystrokes and pointer events, and shows the part of it that fits
 * the label. The text is stored encoded, but the caret, the selection anchor and the limit count
 * code points, so edits decode it first. Changes of text go through SetText, and RefreshLabel then
 * brings caret, anchor and label back in line. Focus starts in Activate and ends in Deactivate,
 * which also switch the request for text input.
 */
#include "engine/ui/InputField.h"

#include <cmath>

#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

constexpr double BlinkSeconds = 1;

// Without control characters, for which one line has no use.
std::u32string Decode(std::string_view text) {
    std::u32string characters;
    while (!text.empty()) {
        if (const char32_t code = TakeCodePoint(text); code >= ' ') characters += code;
    }
    return characters;
}

std::string Encode(std::u32string_view characters) {
    std::string text;
    for (const char32_t code : characters) AppendCodePoint(text, code);
    return text;
}

int Length(std::string_view text) { return static_cast<int>(Decode(text).size()); }

}  // namespace

void InputField::SetText(std::string_view value) {
    std::u32string characters = Decode(value);
    if (characterLimit > 0 && std::ssize(characters) > characterLimit) characters.resize(characterLimit);
    const std::string before = std::exchange(text, Encode(characters));
    // The label is refreshed before the event, so listeners see a caret that lies within the new
    // text.
    RefreshLabel();
    if (text != before) onValueChanged.RaiseGuarded(text);
}

void InputField::Activate() {
    if (focused || !IsActiveAndEnabled() || !IsInteractable()) return;
    // Must come before Select, which sends a Select event back to this field and so calls Activate
    // again. The flag ends that second call at once.
    focused = true;
    Select();
    Input::wantsText = true;
    MoveCaret(Length(text));
}

void InputField::Deactivate() {
    // Leaving can come by key, by deselection or by disabling. Only the first of them raises
    // onEndEdit.
    if (!std::exchange(focused, false)) return;
    Input::wantsText = false;
    RefreshLabel();
    onEndEdit.RaiseGuarded(text);
}

void InputField::RefreshLabel() {
    if (placeholder) placeholder->SetEnabled(text.empty());
    std::u32string shown = Decode(text);
    // One star for each code point, so caret positions still match the text.
    if (password) std::ranges::fill(shown, U'*');
    const int length = static_cast<int>(shown.size());
    // Callers rely on this and may pass positions just outside the text, such as -1 for Left at
    // the start.
    caret = std::clamp(caret, 0, length);
    selectionAnchor = std::clamp(selectionAnchor, 0, length);
    if (!label) return;

    const auto fits = [&](int begin, int end) {
        float width = 0;
        for (int i = begin; i < end; ++i) width += label->UsedFont().Advance(shown[i]);
        return width * label->fontSize <= label->Rectangle().Size().x;
    };
    // Slides the visible part as little as needed: back to a caret before it, on until the caret
    // fits, then back again while the whole tail fits, so that deleting leaves no gap. With room
    // for 5 equal characters and the caret at the end of 8, it goes from 0 to 3 and shows the last
    // five.
    drawStart = focused ? std::min(drawStart, caret) : 0;
    while (focused && drawStart < caret && !fits(drawStart, caret)) ++drawStart;
    while (drawStart > 0 && fits(drawStart - 1, length)) --drawStart;
    int drawEnd = drawStart;
    while (drawEnd < length && fits(drawStart, drawEnd + 1)) ++drawEnd;

    // Typed text is shown as it is, on one line, without reading colour tags in it.
    label->wrap = label->colorTags = false;
    label->SetText(Encode(shown.substr(drawStart, drawEnd - drawStart)));
    label->selection.reset();
    if (focused) label->selection = {selectionAnchor - drawStart, caret - drawStart};
    // Restarts the blinking, so the caret is visible right after each change.
    blinkStart = Time::UnscaledNow();
}

void InputField::Describe(Fields& fields) {
    Control::Describe(fields);
    fields("label", label)("placeholder", placeholder)("text", text);
    fields("characterLimit", characterLimit)("password", password);
}

void InputField::OnFrame() {
    Control::OnFrame();
    for (const Keystroke& keystroke : Input::Keystrokes()) {
        // Asked for each keystroke, because Return or a listener can end the editing halfway
        // through the frame's input.
        if (!focused) break;
        if (const Key* key = std::get_if<Key>(&keystroke)) {
            Press(*key);
        } else {
            ReplaceSelection(std::get<std::string>(keystroke));
        }
    }
    if (label && label->selection) {
        label->selection->showsCaret = std::fmod(Time::UnscaledNow() - blinkStart, BlinkSeconds) < BlinkSeconds / 2;
    }
}

void InputField::OnDisable() {
    Control::OnDisable();
    Deactivate();
}

void InputField::Press(Key key) {
    const bool marked = caret != selectionAnchor;
    switch (key) {
        // With a selection, Left and Right go to its start or end and do not step further.
        case Key::Left: return MoveCaret(marked ? std::min(caret, selectionAnchor) : caret - 1);
        case Key::Right: return MoveCaret(marked ? std::max(caret, selectionAnchor) : caret + 1);
        case Key::Home: return MoveCaret(0);
        case Key::End: return MoveCaret(Length(text));
        case Key::Backspace:
        case Key::Delete:
            // Marks the neighbouring character and then removes it as a selection. In "abc" with
            // the caret at 2, Backspace marks 1 to 2 and deletes the "b". At either end the mark
            // is clamped to nothing.
            if (!marked) selectionAnchor += key == Key::Delete ? 1 : -1;
            return ReplaceSelection("");
        case Key::Escape:
        case Key::Return:
        case Key::Tab: return Deactivate();
    }
}

void InputField::ReplaceSelection(std::string_view typed) {
    std::u32string characters = Decode(text);
    const int length = static_cast<int>(characters.size());
    const int begin = std::clamp(std::min(caret, selectionAnchor), 0, length);
    const int count = std::clamp(std::max(caret, selectionAnchor), 0, length) - begin;
    std::u32string added = Decode(typed);
    // Cuts the typed text here, or SetText would cut the end of the old text instead. With a limit
    // of 10, 9 characters and 3 of them selected, 4 can be added.
    if (characterLimit > 0) added = added.substr(0, std::max(0, characterLimit - (length - count)));
    // Set before SetText, which refreshes the label from these positions.
    caret = selectionAnchor = begin + static_cast<int>(added.size());
    SetText(Encode(characters.replace(begin, count, added)));
}

void InputField::MoveCaret(int index) {
    caret = selectionAnchor = index;
    RefreshLabel();
}

int InputField::IndexAt(const PointerData& pointer) const {
    if (!label) return caret;
    // The label knows only the visible part, so its index is shifted by where that part starts.
    return drawStart +
           label->CharacterIndexAt(ScreenToLocal(label->Node(), pointer.position, pointer.pressCamera.Get()));
}

bool InputField::Handles(PointerEventKind kind) const {
    return kind == PointerEventKind::Deselect || kind == PointerEventKind::Drag || Control::Handles(kind);
}

void InputField::OnPointer(PointerEventKind kind, PointerData& pointer) {
    // Read before Control handles the press, as its Select may already give focus. The press that
    // brings focus thus leaves the caret at the end, and later ones place it under the pointer.
    const bool hadFocus = focused;
    Control::OnPointer(kind, pointer);
    if (kind == PointerEventKind::Deselect) return Deactivate();
    if (kind == PointerEventKind::Select) return Activate();
    if (!Accepts(pointer)) return;

    if (kind == PointerEventKind::Down) {
        // Activate is needed for a field that lost focus by Return but is still selected, since
        // selecting it again sends no event.
        hadFocus ? MoveCaret(IndexAt(pointer)) : Activate();
    } else if (kind == PointerEventKind::Drag && focused) {
        // The anchor stays where the press put it, so dragging stretches the selection.
        caret = IndexAt(pointer);
        RefreshLabel();
    }
}

}  // namespace Engine
