/*
 * Turns pointer events into calls of the matching callback list: OnPointer lets the base class
 * handle the event, looks the list up by kind through CallbacksOf and raises it with the owning
 * object and the same pointer data.
 */
#include "ui/events/UIEventListener.h"

using namespace Engine;

void PointerRelay::OnPointer(PointerEventKind kind, PointerData& pointer) {
    EventTrigger::OnPointer(kind, pointer);
    if (const Callbacks* callbacks = CallbacksOf(kind)) callbacks->RaiseGuarded(Owner(), pointer);
}

void PointerRelay::OnDisable() {
    if (onDisable) onDisable();
}

// Null stands for a kind without a list here; OnPointer then ends after the base class's handling.
const PointerRelay::Callbacks* PointerRelay::CallbacksOf(PointerEventKind kind) const {
    switch (kind) {
        case PointerEventKind::Enter: return &onPointerEnter;
        case PointerEventKind::Exit: return &onPointerExit;
        case PointerEventKind::Down: return &onPointerDown;
        case PointerEventKind::Up: return &onPointerUp;
        case PointerEventKind::Click: return &onPointerClick;
        case PointerEventKind::PrepareDrag: return &onInitializePotentialDrag;
        case PointerEventKind::BeginDrag: return &onBeginDrag;
        case PointerEventKind::Drag: return &onDrag;
        case PointerEventKind::EndDrag: return &onEndDrag;
        case PointerEventKind::Drop: return &onDrop;
        case PointerEventKind::Scroll: return &onScroll;
        default: return nullptr;
    }
}
