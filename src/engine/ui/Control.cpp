/*
 * Turns pointer events into a press, a selection and an accepted click, and eases the pressed look
 * in and out. OnPointer sets `held` and `under`, OnFrame moves `sunk` by them, and Shape draws
 * from `sunk` alone, so the object itself is never changed.
 */
#include "engine/ui/Control.h"

#include "engine/base/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"

namespace Engine {
namespace {

constexpr float SinkSeconds = 0.05f;
constexpr float RiseSeconds = 0.12f;
constexpr float SunkShare = 0.07f;  // Of its size, but for a large control no more than SunkUnits.
constexpr float SunkUnits = 16;
constexpr Color SunkTint{0.9f, 0.9f, 0.88f, 1};
constexpr Color LockedTint{0.75f, 0.75f, 0.75f, 0.7f};

}  // namespace

// The walk starts at the control's own object, so a group beside it counts too. One enabled
// locking group is enough; a disabled one is passed over.
bool Control::IsInteractable() const {
    for (const SceneObject* object = &Owner(); object; object = object->Parent()) {
        const auto* group = object->TryGet<CanvasGroup>();
        if (group && group->IsEnabled() && !group->interactable) return false;
    }
    return interactable;
}

void Control::Select() {
    if (const auto events = EventSystem::Current()) events->Select(Owner());
}

void Control::Describe(Fields& fields) { fields("interactable", interactable)("pressedLook", pressedLook); }

void Control::OnFrame() { sunk = Clamp01(sunk + Time::UnscaledDelta() / (held && under ? SinkSeconds : -RiseSeconds)); }

void Control::OnDisable() {
    // A disabled control gets no Up, so without this it would come back still held.
    held = false;
    sunk = 0;
}

// Pointers go by the full size, or a press near the edge would slip off as the control shrinks.
void Control::Shape(Scope& scope) const {
    if (scope.forPointer || !pressedLook || !IsEnabled()) return;
    if (!interactable) scope.tint *= LockedTint;
    if (sunk == 0 || !Owner().IsRectangle()) return;
    const Rect area = Rectangle().LocalRect();
    // At full depth a control 400 units long loses 16 / 400 = 0.04 of its size, and one of 100
    // units 0.07. The 1 prevents a division by zero.
    const float loss = sunk * std::min(SunkShare, SunkUnits / std::max({area.width, area.height, 1.0f}));
    // The offset keeps the centre in place: centre * (1 - loss) + centre * loss = centre.
    scope.toWorld = scope.toWorld * Affine::Scaling(1 - loss, area.Center() * loss);
    scope.tint *= Lerp(White, SunkTint, sunk);
}

bool Control::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    return kind == Enter || kind == Exit || kind == Down || kind == Up || kind == Click || kind == Select;
}

void Control::OnPointer(PointerEventKind kind, PointerData& pointer) {
    switch (kind) {
        case PointerEventKind::Enter: under = true; break;
        case PointerEventKind::Exit: under = false; break;
        case PointerEventKind::Up: held = held && pointer.button != 0; break;
        case PointerEventKind::Down:
            if (!Accepts(pointer)) break;
            // A control enabled beneath a resting pointer has had no Enter, so `under` is set here
            // too.
            held = under = true;
            Select();
            break;
        case PointerEventKind::Click:
            if (Accepts(pointer)) OnClick();
            break;
        default: break;
    }
}

}  // namespace Engine
