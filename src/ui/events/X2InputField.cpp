#include "ui/events/X2InputField.h"

#include "engine/Application.h"
#include "engine/ui/EventSystem.h"

using namespace Engine;

void X2InputField::OnPointer(PointerEventKind kind, PointerData& pointer) {
    if (kind != PointerEventKind::Down) return InputField::OnPointer(kind, pointer);
    if (!IsActiveAndEnabled() || !Accepts(pointer) || !label) return;

    const bool hadFocus = IsFocused();
    EventSystem::Current()->Select(Owner(), pointer);
    InputField::OnPointer(kind, pointer);
    if (Application::platform != RuntimePlatform::Desktop) {
        Deactivate();
        return Activate();
    }
    if (hadFocus) {
        const Vec2 pressed = ScreenToLocal(label->Node(), pointer.position, pointer.pressCamera.Get());
        caret = selectionAnchor = label->CharacterIndexAt(pressed) + DrawStart();
    }
    RefreshLabel();
    pointer.used = true;
}
