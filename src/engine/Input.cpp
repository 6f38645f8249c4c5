/*
 * Turns queued input events into a steady picture for each frame. The Queue functions append to
 * one shared InputState, and BeginFrame applies pointer changes in order until one would hide
 * something that this frame has yet to show. That change and those behind it stay queued. Wheel
 * and keys skip this queue: they are collected in `queued` and become `current` as a whole at the
 * next frame. The query functions only read the result.
 */
#include "engine/Input.h"

#include <array>
#include <deque>
#include <utility>
#include <vector>

#include "engine/base/Forever.h"

namespace Engine::Input {
namespace {

constexpr int MouseFinger = 0;
constexpr int ButtonCount = 3;

struct PointerChange {
    int fingerId;
    int button;  // 0 for fingers and for the mouse's moves.
    TouchPhase phase;
    Vec2 position;
};

struct Button {
    bool held = false;
    bool changed = false;
};

// What is reported for one frame only, and needs no spreading over several.
struct Momentary {
    Vec2 wheel{0};
    std::vector<Keystroke> keystrokes;
    std::vector<Key> keysDown;
};

struct InputState {
    std::deque<PointerChange> queue;
    std::vector<Touch> touches;
    std::array<Button, ButtonCount> buttons;
    Vec2 mouse{0};
    Momentary current;
    Momentary queued;

    void BeginFrame() {
        current = std::exchange(queued, {});
        std::erase_if(touches, [](const Touch& touch) { return touch.IsOver(); });
        // Rebuilding the touch also puts its delta back to zero.
        for (Touch& touch : touches) touch = {touch.fingerId, TouchPhase::Stationary, touch.position};
        for (Button& button : buttons) button.changed = false;
        while (!queue.empty() && Apply(queue.front())) queue.pop_front();
    }

    // False when the change would hide one that this frame has yet to show, and so must wait for the next.
    bool Apply(const PointerChange& change) {
        // The secondary and middle buttons are not touches, so only changes with button 0 go this
        // way.
        if (change.button == 0 && !ApplyToTouch(change)) return false;
        if (change.fingerId != MouseFinger) return true;

        Button& button = buttons[change.button];
        const bool held = change.phase == TouchPhase::Began;
        // A move counts as not held in the line above, so without the test for Moved each drag
        // would let go of the button.
        if (change.phase != TouchPhase::Moved && held != button.held) {
            // A second flip in the same frame waits; otherwise a quick press and release would
            // cancel out and neither would be seen.
            if (button.changed) return false;
            button = {held, true};
        }
        // QueueCancel gives no real position, so the mouse stays where it was.
        if (change.phase != TouchPhase::Canceled) mouse = change.position;
        return true;
    }

    // Takes one change into the touch list, or returns false to have it offered again next frame.
    // Began at (10,10), Moved to (20,20) and Ended at (30,30), all queued at once, take three
    // frames: Began, then Moved with a delta of (20,20), then Ended.
    bool ApplyToTouch(const PointerChange& change) {
        const auto touch = std::ranges::find(touches, change.fingerId, &Touch::fingerId);
        if (touch == touches.end()) {
            if (change.phase == TouchPhase::Began) touches.push_back({change.fingerId, change.phase, change.position});
            // Moves of a mouse with no button down end here: there is no touch to change, yet the
            // change is used up.
            return true;
        }
        if (touch->phase == TouchPhase::Began || touch->IsOver()) return false;

        if (change.phase != TouchPhase::Canceled && change.position != touch->position) {
            touch->delta += change.position - touch->position;
            touch->position = change.position;
            touch->phase = TouchPhase::Moved;
        }
        if (change.phase != TouchPhase::Ended && change.phase != TouchPhase::Canceled) return true;
        // The end's own position has just been taken in as a move. Next frame the same change
        // finds the position equal and the phase Stationary, and so ends the touch.
        if (touch->phase == TouchPhase::Moved) return false;
        touch->phase = change.phase;
        return true;
    }
};

InputState& State() { return Forever<InputState>(); }

bool IsButton(int button) { return button >= 0 && button < ButtonCount; }
// A button out of range reads as neither held nor changed.
Button ButtonState(int button) { return IsButton(button) ? State().buttons[button] : Button{}; }

}  // namespace

std::span<const Touch> Touches() { return State().touches; }

Vec2 MousePosition() { return State().mouse; }
bool IsMouseHeld(int button) { return ButtonState(button).held; }
bool MouseWentDown(int button) { return ButtonState(button).changed && IsMouseHeld(button); }
bool MouseWentUp(int button) { return ButtonState(button).changed && !IsMouseHeld(button); }
Vec2 MouseWheel() { return State().current.wheel; }

std::span<const Keystroke> Keystrokes() { return State().current.keystrokes; }
bool KeyWentDown(Key key) { return std::ranges::count(State().current.keysDown, key) > 0; }

void QueueMouseMove(Vec2 position) { QueueTouch(MouseFinger, TouchPhase::Moved, position); }

void QueueMouseButton(int button, bool down, Vec2 position) {
    if (!IsButton(button)) return;
    State().queue.push_back({MouseFinger, button, down ? TouchPhase::Began : TouchPhase::Ended, position});
}

void QueueMouseWheel(Vec2 notches) { State().queued.wheel += notches; }

void QueueTouch(int fingerId, TouchPhase phase, Vec2 position) {
    State().queue.push_back({fingerId, 0, phase, position});
}

// Drops what is still waiting, then cancels what is listed. Button 0 needs no entry of its own,
// since cancelling finger 0 also releases it.
void QueueCancel() {
    auto& queue = State().queue;
    queue.clear();
    for (const Touch& touch : State().touches) queue.push_back({touch.fingerId, 0, TouchPhase::Canceled, {}});
    for (int button = 1; button < ButtonCount; ++button) {
        queue.push_back({MouseFinger, button, TouchPhase::Canceled, {}});
    }
}

void QueueKey(Key key, bool repeat) {
    State().queued.keystrokes.emplace_back(key);
    if (!repeat) State().queued.keysDown.push_back(key);
}

void QueueText(std::string text) { State().queued.keystrokes.emplace_back(std::move(text)); }

void BeginFrame() { State().BeginFrame(); }

}  // namespace Engine::Input
