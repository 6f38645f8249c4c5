// Works the interface as a player does, through real touches, so that what is hidden or covered does not answer.
#pragma once

#include <string>
#include <string_view>

#include "engine/scene/SceneObject.h"

namespace Testing {

// Each name is that of the first active object that has it. Except for IsShown, they throw when there is none.
bool IsShown(std::string_view name);
Engine::SceneObject& Shown(std::string_view name);
std::string ShownText(std::string_view name);
// Whether any active lettering contains the text.
bool ShowsText(std::string_view text);
// The screen point of a rectangle's middle.
Engine::Vec2 CenterOf(const Engine::SceneObject& object);

// Runs the frames that a press and its release take.
void TapAt(Engine::Vec2 point);
void Tap(std::string_view name);

}  // namespace Testing
