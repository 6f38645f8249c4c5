// One frame of the game, from reading the clock to destroying what was given up in it.
#pragma once

#include <functional>

namespace Engine {

// `draw` runs once the scene has its final shape for the frame. Without it nothing is drawn.
void RunFrame(const std::function<void()>& draw = {});

}  // namespace Engine
