// Touches, mouse and keys as they stand in this frame. The host queues what happens, and each frame begins by taking
// its share of the queue. Positions are screen points. Main thread only.
//
// The primary mouse button is also a touch, with finger id 0. However brief a touch was, its beginning, the last point
// that it moved to and its end each get a frame of their own.
#pragma once

#include <span>
#include <string>
#include <variant>

#include "engine/base/Math.h"

namespace Engine {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};
    Vec2 delta{0};  // Since the last frame.

    bool IsOver() const { return phase == TouchPhase::Ended || phase == TouchPhase::Canceled; }
};

// Escape is also the back key.
enum class Key { Escape, Return, Tab, Backspace, Delete, Left, Right, Home, End };

// Typed UTF-8 text, or a key.
using Keystroke = std::variant<std::string, Key>;

namespace Input {

// Oldest first. A touch is listed for the last time in the frame in which it is over.
std::span<const Touch> Touches();

// Follows the mouse also while no button is held.
Vec2 MousePosition();
// Buttons are 0 (primary), 1 (secondary) and 2 (middle).
bool IsMouseHeld(int button);
bool MouseWentDown(int button);
bool MouseWentUp(int button);
// Notches turned in this frame; y is positive away from the player.
Vec2 MouseWheel();

// What was typed in this frame, in order, with the repeats of a held key.
std::span<const Keystroke> Keystrokes();
// Repeats do not count.
bool KeyWentDown(Key key);
// Set by an input field while it has the focus: the host then turns on text entry and the input method.
inline bool wantsText = false;

// The rest is for the host and the frame loop.

void QueueMouseMove(Vec2 position);
void QueueMouseButton(int button, bool down, Vec2 position);
void QueueMouseWheel(Vec2 notches);
// A finger on a touch screen. Its id must not be 0.
void QueueTouch(int fingerId, TouchPhase phase, Vec2 position);
// Lets go of everything that is held, as when the window is minimised.
void QueueCancel();
void QueueKey(Key key, bool repeat = false);
void QueueText(std::string text);

void BeginFrame();

}  // namespace Input
}  // namespace Engine
