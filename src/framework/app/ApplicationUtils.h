// Whether the game is being played, for code that must not create scene objects otherwise.
#pragma once

#include "engine/Application.h"

namespace Corvane::ApplicationUtils {

using Engine::Application::IsPlaying;

}  // namespace Corvane::ApplicationUtils
