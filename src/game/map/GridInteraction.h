// What touches do to a cell: an empty one opens the backpack, and a grown one is harvested by a tap or a swipe. A swipe
// is handed from cell to cell, and the highlight goes with it.
#pragma once

#include "game/interaction/ObjectInteractionBase.h"
#include "game/map/MapMaker.h"

namespace Game::Interaction {

class GridInteraction : public ObjectInteractionBase {
public:
    std::span<const InteractionType> InteractionTypes() const override;
    bool IsDontDestory() const override { return true; }
    void DoStart() override;

protected:
    void ClickDownCallBackEvent(Engine::Vec2, Hit) override { PlayHightLight(); }
    void ClickUpCallBackEvent(Engine::Vec2 pos, Hit trans) override;
    void LongClickCallBackEvent(Engine::Vec2, Hit) override {}
    void DragCallBackEvent(Engine::Vec2 pos, Hit trans) override;
    void DragEndCallBackEvent(Engine::Vec2 pos, Hit trans) override;
    void OtherAreaUpCallBaclEvent(Engine::Vec2, Hit) override { StopHightLight(); }
    void OnDrapMove(Engine::Vec2) override {}

private:
    void PlayHightLight() { mapMaker->gridHightLightManager->PlayHightLight(gridPoint->GridID()); }
    void StopHightLight() { mapMaker->gridHightLightManager->StopHightLight(gridPoint->GridID()); }
    // One step of a swipe at a point; gives the cell that holds the swipe afterwards.
    GridInteraction& SwipeOver(Engine::Vec2 pos);
    // The icons set off from where `from` is seen.
    void Harvest(const Engine::Transform& from);

    Engine::Ref<Map::MapMaker> mapMaker;
    Engine::Ref<Map::GridPoint> gridPoint;
};

}  // namespace Game::Interaction
