/*
 * Follows each pointer from press to release and sends the events that result to objects of the
 * interface. Process reads the input, and Follow keeps one Press for each finger and button, which
 * goes through Begin, Move and End. ObjectAt finds what lies under a point, Receiver climbs from
 * there to an object that handles the event, and Send delivers to that object alone. Handlers run
 * in the midst of this and may change the selection or disable the system, so state is updated
 * before events go out.
 */
#include "engine/ui/EventSystem.h"

#include "engine/base/Log.h"
#include "engine/render/DisplayList.h"
#include "engine/scene/Roster.h"
#include "engine/ui/Canvas.h"

namespace Engine {
namespace {

using Kind = PointerEventKind;

// Each component is checked just before its visit, so one that an earlier handler has disabled is
// passed over.
template <class Visit>
void ForEachHandler(const SceneObject& object, Kind kind, Visit visit) {
    object.ForEachComponent<Behaviour>([&](Behaviour& behaviour) {
        auto* handler = dynamic_cast<PointerHandler*>(&behaviour);
        if (handler && behaviour.IsActiveAndEnabled() && !behaviour.IsDoomed() && handler->Handles(kind)) {
            visit(*handler);
        }
    });
}

// The object itself or the nearest one above it that handles the kind.
Ref<SceneObject> Receiver(const Ref<SceneObject>& start, Kind kind) {
    for (SceneObject* object = start.Get(); object; object = object->Parent()) {
        bool handled = false;
        ForEachHandler(*object, kind, [&](PointerHandler&) { handled = true; });
        if (handled) return object;
    }
    return {};
}

void Send(const Ref<SceneObject>& object, Kind kind, PointerData& pointer) {
    if (!object) return;
    // Cleared for each event, so that a mark left by an earlier one does not carry over.
    pointer.used = false;
    ForEachHandler(*object, kind, [&](PointerHandler& handler) { Guard([&] { handler.OnPointer(kind, pointer); }); });
}

std::optional<TouchPhase> PhaseOfMouseButton(int button, bool moved) {
    if (Input::MouseWentDown(button)) return TouchPhase::Began;
    if (Input::MouseWentUp(button)) return TouchPhase::Ended;
    if (Input::IsMouseHeld(button) && moved) return TouchPhase::Moved;
    return std::nullopt;
}

}  // namespace

Ref<EventSystem> EventSystem::Current() {
    const auto& all = Roster<EventSystem>::Members();
    const auto found = std::ranges::find(all, false, &EventSystem::IsDoomed);
    return found == all.end() ? nullptr : *found;
}

Ref<SceneObject> EventSystem::ObjectAt(Vec2 point) {
    auto& list = Forever<DisplayList>();
    // Outside a OneMoment `looked` stays false and each call builds the list anew. Inside one,
    // just the first call does.
    if (!looked) list.Build(DisplayList::Purpose::Pointer);
    looked = moments > 0;
    // Backwards, because what is drawn last lies on top.
    for (std::size_t i = list.Size(); i-- > 0;) {
        const DisplayList::Item& item = list[i];
        // The clip is tested in screen points and the rectangle in the visual's own space, so a
        // turned or scaled graphic is hit where it is drawn.
        if (item.clip.Contains(point) && item.visual->Rectangle().LocalRect().Contains(item.toScreen.Undo(point))) {
            return item.visual->Owner();
        }
    }
    return {};
}

void EventSystem::Select(Ref<SceneObject> object, PointerData pointer) {
    if (object == selected) return;
    // `selected` changes before any event goes out. If a Deselect handler selects something else,
    // the check below finds that and the object passed in gets no Select.
    Send(std::exchange(selected, object), Kind::Deselect, pointer);
    if (object == selected) Send(object, Kind::Select, pointer);
}

void EventSystem::OnEnable() { Roster<EventSystem>::Join(*this); }

void EventSystem::OnDisable() {
    Roster<EventSystem>::Leave(*this);
    // Objects still pressed or dragged get their Up and EndDrag, but no Click or Drop.
    for (Press& press : std::exchange(presses, {})) End(press, true);
}

void EventSystem::Process() {
    const Vec2 mouse = Input::MousePosition();
    const Vec2 delta = mouse - std::exchange(mousePosition, mouse);
    const bool moved = delta != Vec2(0);
    const Vec2 wheel = Input::MouseWheel();
    // Touches do their own hovering in Follow, so the mouse hovers here only while there are none.
    if (Input::Touches().empty() && (moved || wheel != Vec2(0))) {
        pointerPosition = mouse;
        PointerData pointer{.position = mouse, .delta = delta, .scroll = wheel, .over = ObjectAt(mouse)};
        Hover(pointer);
        if (wheel != Vec2(0)) Send(Receiver(pointer.over, Kind::Scroll), Kind::Scroll, pointer);
    }

    for (const Touch& touch : Input::Touches()) {
        if (touch.phase != TouchPhase::Stationary) Follow(touch, 0);
    }
    // These buttons get phases made from their state, and share finger 0 with the mouse. The
    // button number keeps their presses apart.
    for (const int button : {1, 2}) {
        if (const auto phase = PhaseOfMouseButton(button, moved)) Follow({0, *phase, mouse, delta}, button);
    }
}

void EventSystem::Follow(const Touch& touch, int button) {
    // The press is taken out of the list meanwhile, because a handler may switch the event system off.
    Press press{{.fingerId = touch.fingerId, .button = button}};
    const auto known = std::ranges::find_if(presses, [&](const Press& other) {
        return other.data.fingerId == touch.fingerId && other.data.button == button;
    });
    if (known != presses.end()) {
        // A pointer with no known press, such as one held down while the system was disabled, goes
        // on with a blank Press. It hovers but has no object to send Up, Drag or Click to.
        if (touch.phase != TouchPhase::Began) press = *known;
        presses.erase(known);
    }

    pointerPosition = press.data.position = touch.position;
    press.data.delta = touch.delta;
    press.data.over = ObjectAt(touch.position);
    // Comes before Begin, so that an object gets Enter before Down.
    Hover(press.data);
    if (touch.phase == TouchPhase::Began) Begin(press);
    if (touch.phase == TouchPhase::Moved) Move(press);
    // If a handler has just disabled the system, the press is not stored again but ends below as
    // canceled, unless the touch ended by itself.
    if (!touch.IsOver() && IsActiveAndEnabled()) return presses.push_back(press);

    End(press, touch.phase != TouchPhase::Ended);
    if (touch.fingerId != 0) {  // A finger leaves with its touch; the mouse stays.
        press.data.over = {};
        Hover(press.data);
    }
}

void EventSystem::Begin(Press& press) {
    PointerData& pointer = press.data;
    pointer.pressPosition = pointer.position;
    if (const auto canvas = pointer.over ? pointer.over->GetComponentInParents<Canvas>() : nullptr) {
        pointer.pressCamera = canvas->Root().camera;
    }
    // All three are settled before the first event, so a handler that rearranges the interface
    // does not redirect the press.
    press.clickable = Receiver(pointer.over, Kind::Click);
    press.draggable = Receiver(pointer.over, Kind::Drag);
    press.pressed = Receiver(pointer.over, Kind::Down);

    // This only clears an old selection, and does so before Down. The new one comes from the Down
    // handler, as in Control. Pressing the selected object again leaves it selected.
    if (Receiver(pointer.over, Kind::Select) != selected) Select({}, pointer);
    Send(press.pressed, Kind::Down, pointer);
    Send(press.draggable, Kind::PrepareDrag, pointer);
}

void EventSystem::Move(Press& press) const {
    PointerData& pointer = press.data;
    if (!press.draggable) return;
    if (!pointer.dragging) {
        // The distance is taken from the press, not from the last move. With a threshold of 10, a
        // move by (6, 8) is exactly 10 long and starts the drag.
        if (distance(pointer.position, pointer.pressPosition) < static_cast<float>(dragThreshold)) return;
        pointer.dragging = true;
        // Scrolling a list by one of its buttons lets go of the button.
        if (press.pressed != press.draggable) {
            // Emptying `pressed` keeps End from sending a second Up. Where one object takes both
            // press and drag, it stays pressed and can still be clicked after the drag.
            Send(std::exchange(press.pressed, {}), Kind::Up, pointer);
            press.clickable = {};
        }
        Send(press.draggable, Kind::BeginDrag, pointer);
    }
    Send(press.draggable, Kind::Drag, pointer);
}

void EventSystem::End(Press& press, bool canceled) {
    PointerData& pointer = press.data;
    // Goes to the object that was pressed, wherever the pointer is now, so that it can let go.
    Send(press.pressed, Kind::Up, pointer);
    // A click needs the release to lead to the same object as the press. A drop is considered only
    // when there was no click.
    if (!canceled && press.clickable && Receiver(pointer.over, Kind::Click) == press.clickable) {
        Send(press.clickable, Kind::Click, pointer);
    } else if (!canceled && pointer.dragging) {
        Send(Receiver(pointer.over, Kind::Drop), Kind::Drop, pointer);
    }
    if (pointer.dragging) Send(press.draggable, Kind::EndDrag, pointer);
}

void EventSystem::Hover(PointerData& pointer) {
    // All Exits go out before the first Enter. Moving from one button to its neighbour on a panel
    // sends Exit to the first and Enter to the second, while the panel, still above the pointer's
    // object, gets neither.
    std::erase_if(hovered, [&](const Ref<SceneObject>& object) {
        if (object && pointer.over && pointer.over->IsAtOrBelow(*object)) return false;
        Send(object, Kind::Exit, pointer);
        return true;
    });
    for (SceneObject* object = pointer.over.Get(); object; object = object->Parent()) {
        if (std::ranges::count(hovered, object, &Ref<SceneObject>::Get) > 0) continue;
        hovered.emplace_back(object);
        Send(object, Kind::Enter, pointer);
    }
}

}  // namespace Engine
