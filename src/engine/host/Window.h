// The game on the desktop: a window that feeds it input and shows its frames.
#pragma once

#include <string>

#include "engine/host/Host.h"

namespace Engine::Host {

// Opens the window, plays the package's first scene until the player or the game quits, and shuts the game down.
// Without a size, the window is a portrait one that fits the desktop. Throws a one-line reason when it cannot start.
void PlayInWindow(const std::string& title, std::optional<glm::ivec2> size);

}  // namespace Engine::Host
