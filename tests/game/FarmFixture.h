// The whole game, started from its first scene and standing idle on the farm.
#pragma once

#include <gmock/gmock.h>

#include "engine/Input.h"
#include "engine/host/HeadlessPlayer.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"
#include "game/map/MapMaker.h"
#include "game/produce/ImgObjManager.h"
#include "game/produce/LandPlantModel.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace Testing {

class OnTheFarm : public testing::Test {
protected:
    void SetUp() override {
        Engine::Host::LoadFirstScene();
        player.WaitFor("UI_Menu");
        player.WaitGone("UI_StartLoading");
        RunFor(1.1);
        ClearLog();
    }

    // A test that expects error lines clears them.
    void TearDown() override { EXPECT_THAT(Errors(), testing::IsEmpty()); }

    static Manager::GameManager& Game() { return *Manager::GameManager::Instance(); }
    static Game::Map::MapMaker& Map() { return *Game::Map::MapMaker::Instance(); }
    static Game::Map::GridPoint& Cell(int id) { return *Map().GridPoints().at(id); }
    static int Money() { return Game().playerManager->playerData.Money; }

    static Engine::Vec2 PointOf(const Engine::Component& component) {
        return Conmmon::CoordinateCommon::Instance().WorldToScreenPos(component.Node().Position());
    }

    static void Sow(int id, Const::CollectionType kind) {
        Cell(id).PlaySeedAnim();
        Model::LandPlantModel::Instance().AddPlant(Cell(id).Owner(), kind);
    }

    // Each takes one frame.
    static void Press(Engine::Vec2 point) { Touch(Engine::TouchPhase::Began, point); }
    static void MoveTo(Engine::Vec2 point) { Touch(Engine::TouchPhase::Moved, point); }
    static void Release(Engine::Vec2 point) { Touch(Engine::TouchPhase::Ended, point); }

    static void Enter(std::string_view scene) {
        Engine::Scenes::Load(scene);
        RunFrames(2);
    }

    // Waits for the summary to stand, and gives its entries, such as "EGG 02".
    std::vector<std::string> Summary();

    Engine::HeadlessPlayer player{&Clock()};

private:
    static void Touch(Engine::TouchPhase phase, Engine::Vec2 point) {
        Engine::Input::QueueTouch(1, phase, point);
        RunFrames();
    }
};

}  // namespace Testing
