#include "game/map/GridInteraction.h"

#include "engine/ui/EventSystem.h"
#include "framework/logging/Logger.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"
#include "game/produce/DotweenAnim.h"
#include "game/produce/ImgObjManager.h"
#include "game/screens/UIBackPack.h"
#include "ui/UIManager.h"

using namespace Engine;
using Conmmon::CoordinateCommon;

namespace Game::Interaction {

std::span<const InteractionType> GridInteraction::InteractionTypes() const {
    using enum InteractionType;
    static constexpr std::array accepted{CLICK_DOWN, CLICK_UP, DRAP, DRAP_END, OTHER_AREA_UP};
    return accepted;
}

void GridInteraction::DoStart() {
    ObjectInteractionBase::DoStart();
    mapMaker = Manager::GameManager::Instance()->gameController->mapMaker;
    if (!mapMaker) return Logger::LogError("MapMaker is null");
    gridPoint = mapMaker->CheckGrid(Node());
    if (!gridPoint) Logger::LogError("gridPoint is null");
}

void GridInteraction::ClickUpCallBackEvent(Vec2, Hit trans) {
    GridState& state = gridPoint->gridState;
    if (!state.canBuild) {
        state.canBuild = true;
        gridPoint->UpdateGrid();
    } else if (state.hasPlant) {
        Harvest(*trans);
    } else {
        UIManager::Instance().OpenUI<UIBackPack>();
    }
    StopHightLight();
}

void GridInteraction::DragCallBackEvent(Vec2 pos, Hit) {
    // A hidden cell still has the touch when the finger stays down into a mini-level.
    if (!Owner().IsActiveInScene() || EventSystem::IsOverInterface(pos)) return;
    const auto collider = CoordinateCommon::Instance().CheckSprite(pos);
    if (!collider) return;

    Transform& under = collider->Node();
    Harvest(under);
    PlayHightLight();
    if (&under == &Node() || !mapMaker->CheckGrid(under)) return;
    if (const auto next = Manager::GameManager::Instance()->objInteractionManager->GetInteractionObject(under)) {
        StopHightLight();
        ChangeContextInteractionObj(next.Get());
    }
}

void GridInteraction::DragEndCallBackEvent(Vec2, Hit) {
    const GridState& state = gridPoint->gridState;
    if (state.canBuild && !state.hasPlant && ImgObjManager::Instance()->GetActiveItemCount() == 0) {
        UIManager::Instance().OpenUI<UIBackPack>();
    }
}

void GridInteraction::Harvest(const Transform& from) {
    gridPoint->PlayCollectPlantAnim(CoordinateCommon::Instance().UIPosOf(from), Animation::BasketPos);
}

}  // namespace Game::Interaction
