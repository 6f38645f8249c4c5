#include "ui/events/X2InputField.h"

#include "engine/Application.h"

using namespace Engine;

void X2InputField::OnPointer(PointerEventKind kind, PointerData& pointer) {
    if (kind != PointerEventKind::Down) return InputField::OnPointer(kind, pointer);
    if (!IsActiveAndEnabled() || !Accepts(pointer) || !label) return;

    // This selects the field, and moves the caret if it had the focus before.
    InputField::OnPointer(kind, pointer);
    if (Application::platform != RuntimePlatform::Desktop) {
        Deactivate();
        return Activate();
    }
    RefreshLabel();
    pointer.used = true;
}
