// The farm's folders among the built-in resources.
#pragma once

#include <string>

namespace Const::ResPath {

inline const std::string PREFAB_PATH = "/Res/Game/";
inline const std::string GAME_PREFAB = "/Res/Game/Prefab/";
inline const std::string ANIM_SPRITER = "AnimSprite/";
inline const std::string PLANT_PATH = "Plant/";
inline const std::string BACKPACK_SPRITE_PATH = "BackPackSprite/";
inline const std::string AUDIOCLIP_PATH = "AudioClip/";

}  // namespace Const::ResPath
