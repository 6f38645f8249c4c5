// Turns touches and the mouse into pointer events, at the start of each frame. The interface answers only while the
// scene has an enabled one.
#pragma once

#include <vector>

#include "engine/Input.h"
#include "engine/ui/Pointer.h"

namespace Engine {

class EventSystem : public Behaviour {
public:
    // The one that has been enabled longest, or an empty Ref.
    static Ref<EventSystem> Current();

    // The object of the topmost graphic that a pointer at that screen point hits, or an empty Ref.
    static Ref<SceneObject> ObjectAt(Vec2 point);
    static bool IsOverInterface(Vec2 point) { return bool(ObjectAt(point)); }

    // While one lives, ObjectAt reads every point from the interface as it stood at the first of them, so that the
    // many points of one moment, such as those of a quick stroke, cost one look at the interface.
    class OneMoment {
    public:
        OneMoment() { ++moments; }
        ~OneMoment() { looked = --moments > 0 && looked; }
        OneMoment(const OneMoment&) = delete;
        OneMoment& operator=(const OneMoment&) = delete;
    };

    int dragThreshold = 10;  // Screen points that a pointer moves before a drag begins.

    // Of the pointer whose events were sent last.
    Vec2 PointerPosition() const { return pointerPosition; }

    // The object that has the keyboard. A press selects the control under it, or nothing.
    Ref<SceneObject> Selected() const { return selected; }
    void Select(Ref<SceneObject> object, PointerData pointer = {});

    // For the frame loop.
    void Process();

    void Describe(Fields& fields) override { fields("dragThreshold", dragThreshold); }
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Press {
        PointerData data;
        Ref<SceneObject> pressed;
        Ref<SceneObject> clickable;
        Ref<SceneObject> draggable;
    };

    void Follow(const Touch& touch, int button);
    void Begin(Press& press);
    void Move(Press& press) const;
    static void End(Press& press, bool canceled);
    void Hover(PointerData& pointer);

    static inline int moments = 0;      // The OneMoments alive.
    static inline bool looked = false;  // Whether the present moment has looked at the interface.

    std::vector<Press> presses;
    std::vector<Ref<SceneObject>> hovered;  // The object under the pointer and those above it.
    Ref<SceneObject> selected;
    Vec2 pointerPosition{0};
    Vec2 mousePosition{0};
};

}  // namespace Engine
