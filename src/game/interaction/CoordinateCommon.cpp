#include "game/interaction/CoordinateCommon.h"

#include "game/manager/GameManager.h"
#include "ui/UIManager.h"

using namespace Engine;

namespace Conmmon {

Vec3 CoordinateCommon::WorldToScreenPos(Vec3 pos) const {
    return Manager::GameManager::Instance()->mainCamera->WorldToScreen(pos);
}

Vec3 CoordinateCommon::ScreenToWorld(Vec3 pos) const {
    return Manager::GameManager::Instance()->mainCamera->ScreenToWorld(pos);
}

Ref<Collider> CoordinateCommon::CheckSprite(Vec2 pos) const { return Collider::At(ScreenToWorld({pos, 0})); }

std::vector<Ref<Collider>> CoordinateCommon::CheckSprites(Vec2 pos) const {
    return Collider::AllAt(ScreenToWorld({pos, 0}));
}

Vec2 CoordinateCommon::UIPos(Vec2 pos) const {
    auto& screens = UIManager::Instance();
    return ScreenToLocal(screens.Root()->canvas_main_front->Node(), pos, &*screens.UICamera_MainFront());
}

}  // namespace Conmmon
