// Builds the field's cells between its markers, once, and keeps them for the whole run.
#pragma once

#include <optional>
#include <vector>

#include "game/manager/GameController.h"
#include "game/map/GridHightLightManager.h"
#include "game/map/GridPoint.h"

namespace Game::Map {

class MapMaker : public Engine::Behaviour {
public:
    // Empty until DoStart.
    static Engine::Ref<MapMaker> Instance() { return instance; }

    Engine::Ref<Engine::Transform> LeftDownPoint;
    Engine::Ref<Engine::Transform> RightUpperPoint;
    Engine::Ref<Engine::Transform> SlantPoint;  // Optional: a third corner, which makes the field a parallelogram.
    bool DrawLine = false;
    // The cell: a soil renderer, a collider, and a first child that shows the plant.
    std::shared_ptr<Engine::Template> gridGo;
    float MapRow = 12;
    float MapColumu = 8;

    // In world units, from CalulateSize.
    float mapWidth = 0;
    float mapHigh = 0;
    float gridWidth = 0;
    float gridHigh = 0;

    Engine::Ref<GridHightLightManager> gridHightLightManager;

    void DoStart();
    void DoUpdate() {}
    void InitMapMask();
    void CalulateSize();
    // The centre of the cell whose corner lies `x` along the field's width and `y` along its height.
    Engine::Vec3 CorretPostion(float x, float y) const;

    // Row by row from the lower left, which is the order of their ids.
    const std::vector<Engine::Ref<GridPoint>>& GridPoints() const { return gridPoints; }
    // The cell that has this transform, if any.
    Engine::Ref<GridPoint> CheckGrid(const Engine::Ref<Engine::Transform>& transform) const;

    // The map-editing tools. A file that cannot be read, or that is too short, logs an error and changes no cell.
    GameInfo CreateGameInfoObj() const;
    void SaveInfoByJson() const;
    std::optional<GameInfo> LoadGameInfoFile(std::string_view fileName) const;
    void LoadGameInfo(const GameInfo& gameInfo);
    void ClearMapByJson();
    void LoadMap();
    // For an editor's view, when DrawLine is set.
    void DrawGridLines();

    void Describe(Engine::Fields& fields) override;

private:
    // The field's bottom and left edges, as vectors from its lower left corner.
    struct Edges {
        Engine::Vec3 across;
        Engine::Vec3 up;
    };

    Edges FieldEdges() const;
    void BuildCell(int column, int row);

    static inline Engine::Ref<MapMaker> instance;
    Engine::Ref<Manager::GameController> gameController;
    Engine::Ref<Engine::Transform> InteractionMgrTans;
    std::vector<Engine::Ref<GridPoint>> gridPoints;
};

}  // namespace Game::Map
