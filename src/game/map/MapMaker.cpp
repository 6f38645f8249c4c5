/*
 * Lays out the field as a grid of cells between marker transforms and moves the cells' state to
 * and from JSON. DoStart finds the controller and the highlight manager, which InitMapMask and
 * BuildCell then use. FieldEdges turns the markers into two edge vectors, from which both the cell
 * sizes and the cell positions follow. The list of cells is the shared state: a cell's place in it
 * is also its place in the saved lists.
 */
#include "game/map/MapMaker.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "game/manager/GameManager.h"
#include "game/map/GridInteraction.h"

using namespace Engine;

namespace Game::Map {
namespace {

// A zero vector has no direction, and normalizing it would divide by zero and spread NaN into the
// cell positions.
Vec3 Direction(Vec3 edge) { return glm::length(edge) > 0 ? glm::normalize(edge) : Vec3(0); }

}  // namespace

void MapMaker::Describe(Fields& fields) {
    fields("LeftDownPoint", LeftDownPoint)("RightUpperPoint", RightUpperPoint)("SlantPoint", SlantPoint);
    fields("DrawLine", DrawLine)("gridGo", gridGo)("MapRow", MapRow)("MapColumu", MapColumu);
}

void MapMaker::DoStart() {
    instance = this;
    gameController = Manager::GameController::Instance();
    gridHightLightManager = SceneObject::Find("HightLight")->GetOrAddComponent<GridHightLightManager>();
    gridHightLightManager->DoStart();
    InitMapMask();
}

void MapMaker::InitMapMask() {
    // Sizes come first, because BuildCell multiplies column and row by gridWidth and gridHigh.
    CalulateSize();
    InteractionMgrTans = gameController->gameManager->objInteractionManager->Node();
    gridPoints.clear();
    // The row is the outer loop, so a cell's index is row * columns + column: with 8 columns,
    // column 3 of row 2 has index 19.
    for (int row = 0; row < static_cast<int>(MapRow); ++row) {
        for (int column = 0; column < static_cast<int>(MapColumu); ++column) BuildCell(column, row);
    }
}

void MapMaker::BuildCell(int column, int row) {
    const auto object = Instantiate(gridGo->Root(), Node().Position(), Node().Rotation(), InteractionMgrTans->Owner());
    object->Node().SetPosition(CorretPostion(float(column) * gridWidth, float(row) * gridHigh));

    const auto cell = gridPoints.emplace_back(object->GetOrAddComponent<GridPoint>());
    cell->gridIndex = {column, row};
    // The cell gets its id when it starts, and the highlight below is registered under that id, so
    // this must come first.
    cell->DoStart();

    const auto interaction = object->GetOrAddComponent<Interaction::GridInteraction>();
    gameController->gameManager->objInteractionManager->AddInteractionObject(*interaction);
    interaction->DoStart();

    cell->gridState.canBuild = true;
    gridHightLightManager->AddGridHightLight(cell->GridID());
}

// With a slant point, the two edges add up to the diagonal from left to right. For left (0,0) and
// right (10,6), a slant point at (2,6) or at (8,0) gives the same field: across (8,0), up (2,6).
MapMaker::Edges MapMaker::FieldEdges() const {
    const Vec3 left = LeftDownPoint->Position();
    const Vec3 right = RightUpperPoint->Position();
    if (!SlantPoint) return {{right.x - left.x, 0, 0}, {0, right.y - left.y, 0}};

    const Vec3 slant = SlantPoint->Position();
    const Vec3 middle = left + (right - left) * 0.5f;
    // Both tests must hold; a point anywhere else is taken as the lower right corner.
    const bool isUpperLeft = slant.y > middle.y && slant.x < middle.x;
    return isUpperLeft ? Edges{right - slant, slant - left} : Edges{slant - left, right - slant};
}

void MapMaker::CalulateSize() {
    const auto [across, up] = FieldEdges();
    mapWidth = SlantPoint ? glm::length(across) : across.x;
    mapHigh = SlantPoint ? glm::length(up) : up.y;
    // Without a slant point the width and height are signed, and negative if the markers are
    // swapped; the cell sizes stay positive.
    gridWidth = std::abs(mapWidth / MapColumu);
    gridHigh = std::abs(mapHigh / MapRow);
}

Vec3 MapMaker::CorretPostion(float x, float y) const {
    const Vec2 corner = LeftDownPoint->Position();
    // Half a cell leads from the corner to the centre: with cells 2 wide and 1 high, x = 4 and y =
    // 1 give corner + (5, 1.5).
    if (!SlantPoint) return {corner + Vec2(x, y) + Vec2(gridWidth, gridHigh) * 0.5f, 0};

    const auto [across, up] = FieldEdges();
    // Here x and y are distances along the edges, not along the world axes: with an up edge of
    // (3,4), y = 5 moves by (3,4).
    const Vec2 along = Direction(across) * x + Direction(up) * y;
    return {corner + along + Vec2(gridWidth, up.y / MapRow) * 0.5f, 0};
}

Ref<GridPoint> MapMaker::CheckGrid(const Ref<Transform>& transform) const {
    if (!transform) {
        Logger::LogWarning("CheckGrid的参数transform为空");
        return nullptr;
    }
    for (const auto& cell : gridPoints) {
        // Compares identity, so the transform of a cell's child finds nothing.
        if (&cell->Node() == transform.Get()) return cell;
    }
    return nullptr;
}

GameInfo MapMaker::CreateGameInfoObj() const {
    GameInfo info;
    for (const auto& cell : gridPoints) {
        info.isRender.push_back(cell->isRender);
        info.GridStates.push_back(cell->gridState);
    }
    return info;
}

void MapMaker::SaveInfoByJson() const {
    WriteFileAtomically(Const::ConfigPath::MAP_JSON_PATH(), CreateGameInfoObj().ToJson());
    Logger::Log("数据保存成功...");
}

std::optional<GameInfo> MapMaker::LoadGameInfoFile(std::string_view fileName) const {
    const Path path = Const::ConfigPath::JSON_PATH() += fileName;
    try {
        if (const auto text = ReadTextFile(path)) return GameInfo::FromJson(*text);
    } catch (const FormatError& error) {
        Logger::LogException(error);
    }
    Logger::LogErrorFormat("读取文件数据失败，路径为：{0}", Engine::EscapeControls(path.string()));
    return std::nullopt;
}

void MapMaker::LoadGameInfo(const GameInfo& gameInfo) {
    // The shorter list decides, and the check precedes the first change: lists of 96 and 90
    // entries leave a field of 96 cells untouched. Surplus entries are ignored.
    const std::size_t entries = std::min(gameInfo.isRender.size(), gameInfo.GridStates.size());
    if (entries < gridPoints.size()) {
        return Logger::LogErrorFormat("The grid file has {0} entries for {1} cells", entries, gridPoints.size());
    }
    // Position alone ties an entry to its cell. Entry 9 is column 1 of row 1 with 8 columns, but
    // column 9 of row 0 with 10, so a file fits only the column count it was saved with.
    for (std::size_t id = 0; id < gridPoints.size(); ++id) {
        gridPoints[id]->isRender = gameInfo.isRender[id];
        gridPoints[id]->gridState = gameInfo.GridStates[id];
        gridPoints[id]->UpdateGrid();
    }
}

void MapMaker::ClearMapByJson() {
    for (const auto& cell : gridPoints) {
        cell->InitGrid();
        cell->Owner().SetActive(false);
    }
    // The snapshot is taken from the cells as they now stand, so saving comes after the resets and
    // overwrites the stored map.
    SaveInfoByJson();
}

void MapMaker::LoadMap() {
    if (const auto info = LoadGameInfoFile(Const::ConstValue::MAP_CONFIG_JSON)) LoadGameInfo(*info);
}

void MapMaker::DrawGridLines() {
    if (!DrawLine) return;
    CalulateSize();
    const auto drawLines = [corner = LeftDownPoint->Position()](Vec3 line, Vec3 step, float gaps) {
        // One line more than there are cells, to close the far side: 12 rows need 13 lines.
        for (int i = 0; i <= static_cast<int>(gaps); ++i) {
            const Vec3 from = corner + step * float(i);
            Logger::DrawLine(from, from + line, {0, 1, 0, 1});
        }
    };
    const auto [across, up] = FieldEdges();
    drawLines(across, Direction(up) * gridHigh, MapRow);
    drawLines(up, Direction(across) * gridWidth, MapColumu);
}

}  // namespace Game::Map
