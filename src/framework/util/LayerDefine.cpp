#include "framework/util/LayerDefine.h"

#include <stdexcept>

#include "engine/base/Enum.h"

namespace Corvane::LayerDefine {

NAME_ENUM(Layer, Default, TransparentFX, Ignore_Raycast, Layer3, Water, UI, Layer6, Layer7, UI_Depth_Bg,
          UI_Depth_MainBack, UI_Depth_MainFront, UI_Depth_Transitions, Player_Attack, Player_Hurt, Enemy_Attack,
          Enemy_Hurt, RealTime, GUI_3D, Drop, Cam2D, EnmyBullet_Hurt, PlayerBullet_Attack, RelicParking,
          PostProcessingCam, PostProcessingAndlight, Layer25, Layer26, Layer27, Layer28, Layer29, Layer30, Layer31)

int ByName(std::string_view name) {
    if (name == "Actor") return Layer29;
    if (name == "Particles") return Layer30;
    if (name == "Hide") return Layer31;
    for (const auto& member : Engine::EnumMembers<Layer>()) {
        if (member.name == name) return member.value;
    }
    throw std::invalid_argument("no layer is named " + std::string(name));
}

}  // namespace Corvane::LayerDefine
