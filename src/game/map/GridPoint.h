// One cell of the field: empty, then growing, then grown, and empty again after the harvest.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/Template.h"
#include "framework/timers/ITimer.h"
#include "game/map/GameInfo.h"

namespace Game::Map {

class GridPoint : public Engine::Behaviour {
public:
    struct GridIndex {
        int xIndex = 0;  // Column.
        int yIndex = 0;  // Row, from the bottom.
    };

    GridState gridState;
    GridIndex gridIndex;
    bool isRender = false;  // UpdateGrid then activates the cell.
    Engine::Ref<Engine::SpriteRenderer> spriteRenderer;
    Engine::Ref<Engine::SpriteRenderer> currentPlant;
    // Content may set these two; nothing reads them yet.
    std::shared_ptr<Engine::Sprite> gridSprite;
    std::vector<std::shared_ptr<Engine::Template>> plantPrefabs;

    // Counts up in the order in which cells are started.
    int GridID() const { return gridID; }

    void DoStart();
    void DoUpdate() {}
    void InitGrid();
    void UpdateGrid();
    void CreatePlant() {}

    // Sows an empty cell. What grows is the cell's record in the LandPlantModel.
    void PlaySeedAnim();
    void ChangePlantSprite(std::string_view spriteName);
    // Harvests a grown cell, between two positions of the interface.
    void PlayCollectPlantAnim(Engine::Vec2 startPos, Engine::Vec2 endPos);

    void Describe(Engine::Fields& fields) override { fields("gridSprite", gridSprite)("plantPrefabs", plantPrefabs); }

private:
    void Ripen();

    static inline int ID = 0;
    int gridID = 0;
    Module::Timer::ITimer* timer = nullptr;
};

// Raises a plant picture to where a seed's drop begins.
class PlantController : public Engine::Behaviour {
public:
    void SeedAnim();
};

}  // namespace Game::Map
