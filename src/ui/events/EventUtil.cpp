/*
 * Picks the event on the object's UIEventListener that matches the requested kind, subscribes the
 * action there and passes back the action that Listen returns for undoing it.
 */
#include "ui/events/EventUtil.h"

#include "ui/events/UIEventListener.h"

Engine::Action EventUtil::ListenPointerEvent(Engine::SceneObject& object, PointerEvent kind, PointerAction action) {
    UIEventListener& listener = *UIEventListener::Get(object);
    switch (kind) {
        case PointerEvent::PointerEnter: return listener.onPointerEnter.Listen(action);
        case PointerEvent::PointerExit: return listener.onPointerExit.Listen(action);
        case PointerEvent::PointerDown: return listener.onPointerDown.Listen(action);
        case PointerEvent::PointerUp: return listener.onPointerUp.Listen(action);
        case PointerEvent::PointerClick: return listener.onPointerClick.Listen(action);
        case PointerEvent::Drag: return listener.onDrag.Listen(action);
        case PointerEvent::Scroll: return listener.onScroll.Listen(action);
        case PointerEvent::InitializePotentialDrag: return listener.onInitializePotentialDrag.Listen(action);
        case PointerEvent::BeginDrag: return listener.onBeginDrag.Listen(action);
        case PointerEvent::EndDrag: return listener.onEndDrag.Listen(action);
        // Named rather than covered by a default, so that a compiler which warns of unhandled
        // enumerators can point out a newly added kind.
        case PointerEvent::Drop:
        case PointerEvent::Cancel: break;
    }
    // Callers should test the result before running it, as UIUtility::DoAction does.
    return {};
}
