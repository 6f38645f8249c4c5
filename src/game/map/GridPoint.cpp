/*
 * Holds one cell of the grid and takes its plant from seed to harvest. A cell starts closed, is
 * opened when canBuild is set, gets a plant, ripens when its timer completes, and is open and
 * empty again after the harvest. The flags in gridState decide which step is allowed, and a call
 * that comes too early or twice does nothing.
 */
#include "game/map/GridPoint.h"

#include "engine/assets/Resources.h"
#include "engine/base/Format.h"
#include "game/manager/GameManager.h"
#include "game/produce/DotweenAnim.h"
#include "game/produce/LandPlantModel.h"
#include "game/produce/ResPath.h"

using namespace Engine;
using Const::ResPath::PLANT_PATH;

namespace Game::Map {

void GridPoint::DoStart() {
    spriteRenderer = Owner().GetComponent<SpriteRenderer>();
    // The first child must carry the plant's renderer.
    currentPlant = Owner().Child(0).GetComponent<SpriteRenderer>();
    InitGrid();
    UpdateGrid();
    // Ids follow the order in which cells start, and the highlights are looked up by the same
    // number.
    gridID = ID++;
}

void GridPoint::InitGrid() {
    gridState = {};
    isRender = false;
    spriteRenderer->SetEnabled(false);
}

void GridPoint::UpdateGrid() {
    if (!gridState.canBuild) spriteRenderer->SetEnabled(false);
    if (isRender) Owner().SetActive(true);
}

void GridPoint::PlaySeedAnim() {
    if (!gridState.canBuild || gridState.hasPlant) return;
    ChangePlantSprite(PLANT_PATH + "4");
    Animation::DotweenAnim::Instance().SeedAnim(*currentPlant);
    gridState.hasPlant = true;
    auto& timers = *Manager::GameManager::Instance()->timerManager;
    // The cell's id is the timer's key, so each cell grows on its own timer.
    timer = timers.CreateOrRestartTimer(ToText(gridID), Const::GrowthSeconds(), false);
    timer->AddCompleteListener({this, &GridPoint::Ripen});
}

void GridPoint::Ripen() {
    gridState.canCollection = true;
    ChangePlantSprite(PLANT_PATH + EnumName(Model::LandPlantModel::Instance().GetCollectionType(Owner())));
}

void GridPoint::ChangePlantSprite(std::string_view spriteName) {
    currentPlant->sprite = Resources::Load<Sprite>(spriteName);
}

void GridPoint::PlayCollectPlantAnim(Vec2 startPos, Vec2 endPos) {
    if (!gridState.hasPlant || !gridState.canBuild || !gridState.canCollection) return;
    currentPlant->Owner().SetActive(false);
    // Both flags drop at once, so a swipe that crosses the cell again gathers nothing. canBuild
    // stays set, so the cell can be sown again.
    gridState.hasPlant = false;
    gridState.canCollection = false;
    Animation::DotweenAnim::Instance().UICollectPlantAnim(startPos, {endPos, 0}, Owner());
}

void PlantController::SeedAnim() {
    // The harvest hides the plant's object, so it has to be shown again for a new seed.
    Owner().SetActive(true);
    Node().SetLocalPosition({0, 0.16f, Node().LocalPosition().z});
}

}  // namespace Game::Map
