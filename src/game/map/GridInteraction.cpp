#include "game/map/GridInteraction.h"

#include "engine/ui/EventSystem.h"
#include "framework/logging/Logger.h"
#include "game/input/GameInputManager.h"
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
    if (!Owner().IsActiveInScene()) return;
    // The cells that a quick finger passed over since the last poll get the swipe in turn, as if it had paused on
    // each for two polls: one that hands the swipe on, and one in which the next cell takes it.
    const Vec2 from = pos - GameInputManager::Instance().Input().GetPointDelta();
    const EventSystem::OneMoment stroke;
    GridInteraction* holder = this;
    for (const Vec2 point : CoordinateCommon::Instance().StrokeCrossings(from, pos)) {
        holder = &holder->SwipeOver(point);
        holder = &holder->SwipeOver(point);
    }
    holder->SwipeOver(pos);
}

GridInteraction& GridInteraction::SwipeOver(Vec2 pos) {
    if (EventSystem::IsOverInterface(pos)) return *this;
    const auto collider = CoordinateCommon::Instance().CheckSprite(pos);
    if (!collider) return *this;

    Transform& under = collider->Node();
    Harvest(under);
    PlayHightLight();
    if (&under == &Node() || !mapMaker->CheckGrid(under)) return *this;
    const auto next = Manager::GameManager::Instance()->objInteractionManager->GetInteractionObject(under);
    if (!next) return *this;
    StopHightLight();
    ChangeContextInteractionObj(next.Get());
    auto* const cell = dynamic_cast<GridInteraction*>(next.Get());
    return cell ? *cell : *this;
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
