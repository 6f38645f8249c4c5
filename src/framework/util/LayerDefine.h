// The render layers, as SceneObject::layer takes them.
#pragma once

#include <string_view>

#include "engine/base/Enum.h"

namespace Corvane::LayerDefine {

enum Layer : int {
    Default,
    TransparentFX,
    Ignore_Raycast,
    Layer3,
    Water,
    UI,
    Layer6,
    Layer7,
    UI_Depth_Bg,
    UI_Depth_MainBack,
    UI_Depth_MainFront,
    UI_Depth_Transitions,
    Player_Attack,
    Player_Hurt,
    Enemy_Attack,
    Enemy_Hurt,
    RealTime,
    GUI_3D,
    Drop,
    Cam2D,
    EnmyBullet_Hurt,
    PlayerBullet_Attack,
    RelicParking,
    PostProcessingCam,
    PostProcessingAndlight,
    Layer25,
    Layer26,
    Layer27,
    Layer28,
    Layer29,
    Layer30,
    Layer31,
};
NAME_ENUM(Layer, Default, TransparentFX, Ignore_Raycast, Layer3, Water, UI, Layer6, Layer7, UI_Depth_Bg,
          UI_Depth_MainBack, UI_Depth_MainFront, UI_Depth_Transitions, Player_Attack, Player_Hurt, Enemy_Attack,
          Enemy_Hurt, RealTime, GUI_3D, Drop, Cam2D, EnmyBullet_Hurt, PlayerBullet_Attack, RelicParking,
          PostProcessingCam, PostProcessingAndlight, Layer25, Layer26, Layer27, Layer28, Layer29, Layer30, Layer31)

// The layer of one of the names above. "Actor", "Particles" and "Hide" are the three last layers. Throws
// std::invalid_argument for any other name.
int ByName(std::string_view name);

}  // namespace Corvane::LayerDefine
