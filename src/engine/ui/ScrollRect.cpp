/*
 * Scrolls by changing the content's anchored position. During a drag the pointer sets it and
 * OnLateFrame only measures the speed; afterwards OnLateFrame lets the content glide and pulls it
 * back inside its limits. Both rely on Excess, which needs content with a rectangle as its parent.
 * HasContent checks that, and through Handles it also guards OnPointer.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/base/Time.h"

namespace Engine {
namespace {

constexpr float Give = 0.35f;  // How much of a pull beyond the limits the content follows.
constexpr float Friction = 3;  // The rates, for each second, at which gliding and an excess die away.
constexpr float Springiness = 14;
// Decay alone would never reach zero, so slower gliding is cut off.
constexpr float RestingSpeed = 2;
constexpr float UnitsPerNotch = 80;

}  // namespace

void ScrollRect::Describe(Fields& fields) {
    fields("content", content)("horizontal", horizontal)("vertical", vertical);
}

bool ScrollRect::HasContent() const {
    const SceneObject* viewport = content ? content->Owner().Parent() : nullptr;
    return viewport && viewport->IsRectangle();
}

Vec2 ScrollRect::Excess(Vec2 position) const {
    const Rect view = content->Owner().Parent()->Rectangle().LocalRect();
    // Where the content's pivot would be in the parent's space: its present place, shifted by the
    // change in anchored position.
    const Vec2 origin = Vec2(content->LocalPosition()) + position - content->AnchoredPosition();
    // Content that is smaller than the view counts as filling it, so that it rests where its pivot says.
    const Vec2 size = glm::max(content->Size() * Vec2(content->localScale), view.Size());
    const Vec2 corner = origin - size * content->pivot;
    // The corner may lie between view.Max() - size and view.Min(). For a view from 0 to 100 and
    // content 300 wide that is -200 to 0, so a corner at 30 is 30 too far and one at -220 is -20.
    // Locked axes report no excess.
    return (corner - glm::min(glm::max(corner, view.Max() - size), view.Min())) * FreeAxes();
}

void ScrollRect::OnLateFrame() {
    const float seconds = Time::UnscaledDelta();
    // The speed below is a distance divided by this time, so it must not be zero.
    if (!HasContent() || seconds <= 0) return;
    Vec2 position = content->AnchoredPosition();
    if (dragging) {
        // Blending over several frames, by about a third at 60 a second, keeps one jerky frame
        // from deciding the glide.
        velocity = Lerp(velocity, (position - std::exchange(lastPosition, position)) / seconds, seconds * 20);
        return;
    }

    const Vec2 excess = Excess(position);
    for (const int axis : {0, 1}) {
        const bool outside = std::abs(excess[axis]) > 0.01f;
        velocity[axis] *= std::exp(-seconds * (outside ? 2 * Springiness : Friction)) * FreeAxes()[axis];
        if (std::abs(velocity[axis]) < RestingSpeed) velocity[axis] = 0;
        position[axis] += velocity[axis] * seconds;
        if (!outside) continue;
        // An exponential share makes the return independent of the frame rate; the last half unit
        // goes in one step so that it ends.
        position[axis] -= excess[axis] * (std::abs(excess[axis]) < 0.5f ? 1 : 1 - std::exp(-seconds * Springiness));
    }
    content->SetAnchoredPosition(position);
}

void ScrollRect::OnDisable() {
    // If a drag were still marked after disabling, OnLateFrame would go on measuring instead of
    // gliding.
    dragging = false;
    velocity = Vec2(0);
}

bool ScrollRect::Handles(PointerEventKind kind) const {
    using enum PointerEventKind;
    return HasContent() &&
           (kind == PrepareDrag || kind == BeginDrag || kind == Drag || kind == EndDrag || kind == Scroll);
}

void ScrollRect::OnPointer(PointerEventKind kind, PointerData& pointer) {
    if (pointer.button != 0) return;
    const Vec2 position = content->AnchoredPosition();
    const Vec2 finger = ScreenToLocal(content->Owner().Parent()->Node(), pointer.position, pointer.pressCamera.Get());
    switch (kind) {
        case PointerEventKind::PrepareDrag: velocity = Vec2(0); break;
        case PointerEventKind::BeginDrag:
            dragging = true;
            // Undoes the damping of Drag, so that grabbing content which is still springing back
            // doesn't make it jump. At 35 beyond the limit the grip counts 35 + 65 = 100, and Drag
            // turns 100 back into 35.
            grip = position + Excess(position) * (1 / Give - 1) - finger;
            lastPosition = position;
            break;
        case PointerEventKind::Drag:
            if (dragging) {
                // A locked axis keeps its present position.
                const Vec2 wanted = glm::mix(position, finger + grip, FreeAxes());
                content->SetAnchoredPosition(wanted - Excess(wanted) * (1 - Give));
            }
            break;
        case PointerEventKind::EndDrag: dragging = false; break;
        case PointerEventKind::Scroll: {
            // An ordinary wheel also moves a list that only goes sideways.
            const Vec2 notches(vertical ? -pointer.scroll.x : pointer.scroll.y - pointer.scroll.x, -pointer.scroll.y);
            const Vec2 wanted = position + notches * UnitsPerNotch * FreeAxes();
            // The whole excess comes off, so the wheel stops at the limit without the give of a
            // drag.
            content->SetAnchoredPosition(wanted - Excess(wanted));
            break;
        }
        default: break;
    }
}

}  // namespace Engine
