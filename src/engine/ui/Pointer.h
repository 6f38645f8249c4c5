// What the event system tells components about touches and the mouse.
#pragma once

#include "engine/render/Camera.h"

namespace Engine {

enum class PointerEventKind {
    Enter,
    Exit,
    Down,
    Up,           // To whoever got Down, wherever the pointer is now.
    Click,        // After Up, when the pointer is still over the object.
    PrepareDrag,  // With Down, to whoever would get the drag.
    BeginDrag,
    Drag,
    EndDrag,
    Drop,  // To the object on which a drag ends.
    Scroll,
    Select,
    Deselect,
};
NAME_ENUM(PointerEventKind, Enter, Exit, Down, Up, Click, PrepareDrag, BeginDrag, Drag, EndDrag, Drop, Scroll, Select,
          Deselect)

// Positions are screen points.
struct PointerData {
    int fingerId = 0;
    int button = 0;  // 0 for a touch and for the primary mouse button.
    Vec2 position{0};
    Vec2 delta{0};  // Since the last frame.
    Vec2 pressPosition{0};
    Vec2 scroll{0};
    Ref<SceneObject> over;    // The object of the topmost graphic under the pointer.
    Ref<Camera> pressCamera;  // That of the canvas which was pressed; empty for an overlay.
    bool dragging = false;
    bool used = false;  // For handlers to tell later ones that they have dealt with the event.
};

// Mixed into a behaviour. An event goes to the object under the pointer or, if no enabled behaviour there handles its
// kind, to the nearest one above it that has one. Enter and Exit go to all of them.
class PointerHandler {
public:
    virtual bool Handles(PointerEventKind kind) const = 0;
    virtual void OnPointer(PointerEventKind kind, PointerData& pointer) = 0;

protected:
    ~PointerHandler() = default;
};

}  // namespace Engine
