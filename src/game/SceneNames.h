// The scenes that the game loads by name.
#pragma once

#include <string_view>

#include "engine/scene/Scenes.h"

namespace Game::SceneNames {

inline constexpr std::string_view Farm = "Main";
inline constexpr std::string_view HornetsNest = "Recall01";
inline constexpr std::string_view BakedCorn = "Recall02";

inline bool IsFarmActive() { return Engine::Scenes::Active().name == Farm; }

}  // namespace Game::SceneNames
