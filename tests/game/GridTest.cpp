/*
 * Checks the field's grid from its geometry to its saved state. The first two tests build a
 * MapMaker and a highlight pool on bare scene objects and drive them by hand. The others use the
 * running farm: touches go in as screen points, and the result is read from the cells, the
 * highlights and the grid file. The file tests compare whole snapshots of the grid taken with
 * CreateGameInfoObj, so a change to any cell's state shows.
 */
#include "FarmFixture.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/ui/EventSystem.h"

using namespace Engine;
using namespace Game::Map;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::StartsWith;

namespace {

TEST(FieldShape, PlacesCellsInARectangleOrAParallelogram) {
    const auto marker = [](Vec2 point) -> Ref<Transform> {
        Transform& node = SceneObject::Create("Marker")->Node();
        node.SetPosition({point, 0});
        return node;
    };
    // The sizes are lengths of sides, not extents along the axes. In the second case the third
    // corner (4, 5) lies 3 right and 4 up from (1, 1), so that side is 5 long. In the rectangle a
    // cell is 4 by 2, and the centre in column 1 and row 1 is (1 + 1.5 * 4, 1 + 1.5 * 2) = (7, 4).
    const struct {
        const char* what;
        Vec2 upperRight;
        std::optional<Vec2> slant;
        Vec2 size, centre;  // The centre is that of the cell in column 1 and row 1, of two each.
    } cases[] = {
        {"rectangle", {9, 5}, {}, {8, 4}, {7, 4}},
        {"third corner at the upper left", {12, 5}, Vec2(4, 5), {8, 5}, {8.5f, 4}},
        {"third corner at the lower right", {5, 10}, Vec2(5, 4), {5, 6}, {4.25f, 7}},
    };
    for (const auto& one : cases) {
        MapMaker& map = *SceneObject::Create("Map")->AddComponent<MapMaker>();
        map.MapRow = map.MapColumu = 2;
        map.LeftDownPoint = marker({1, 1});
        map.RightUpperPoint = marker(one.upperRight);
        // Without a third corner the map is laid out as a rectangle.
        if (one.slant) map.SlantPoint = marker(*one.slant);
        map.CalulateSize();
        EXPECT_EQ(Vec2(map.mapWidth, map.mapHigh), one.size) << one.what;
        EXPECT_LT(glm::distance(map.CorretPostion(map.gridWidth, map.gridHigh), Vec3(one.centre, 0)), 1e-4) << one.what;
    }
}

TEST(Highlights, RunOutAndRefuseUnknownOrRepeatedIds) {
    ExpectErrors({"GridHightLightDic", "residue is zero"});
    const auto object = SceneObject::Create("HightLight");
    for (const char* name : {"first", "second"}) SceneObject::Create(name, object);
    auto& pool = *object->AddComponent<GridHightLightManager>();
    // The two children have to exist by now, as they are the pool's whole stock.
    pool.DoStart();
    // The first 7 takes "first", the second 7 is refused without using up a highlight, 8 takes
    // "second", and 9 finds none left. Playing 9 below therefore fails as an unknown id.
    for (const int id : {7, 7, 8, 9}) pool.AddGridHightLight(id);
    for (const int id : {8, 9}) pool.PlayHightLight(id);

    EXPECT_FALSE(IsShown("first"));
    EXPECT_TRUE(IsShown("second"));
    EXPECT_THAT(Errors(), ElementsAre("GridHightLightDic is Containkey. key is 7", "residue is zero",
                                      "GridHightLightDic is not Containkey. key is 9"));
}

TEST_F(OnTheFarm, EveryCellCanBeTouchedAndHasItsHighlightOverIt) {
    TapAt(PointOf(Cell(0)));
    RunFor(0.5);
    // The backpack must be open here, or the check below that no interface covers a cell would
    // leave it out.
    ASSERT_TRUE(IsShown("UI_BackPack"));
    ASSERT_EQ(Map().GridPoints().size(), 96);

    for (const auto size : {Vec2(750, 1334), Vec2(450, 800), Vec2(1080, 2400)}) {
        Screen::width = static_cast<int>(size.x);
        Screen::height = static_cast<int>(size.y);
        // A frame has to pass before points are converted, so that the scene takes up the new
        // screen size.
        RunFrames();
        auto& coordinates = Conmmon::CoordinateCommon::Instance();
        for (const auto& cell : Map().GridPoints()) {
            const Vec3 centre = cell->Node().Position();
            const auto highlight = Map().gridHightLightManager->GetGridHightLightDic().at(cell->GridID());
            EXPECT_LT(glm::distance(highlight->Node().Position(), centre), 0.001);
            // Two opposite corners are tried instead of the centre, so a cell has to answer over
            // nearly its whole area and no neighbour may take the touch.
            for (const Vec3 corner : {Vec3(-0.39f, -0.27f, 0), Vec3(0.39f, 0.27f, 0)}) {
                const Vec2 point = coordinates.WorldToScreenPos(centre + corner);
                EXPECT_TRUE((Rect{0, 0, size.x, size.y}.Contains(point)) && !EventSystem::IsOverInterface(point))
                    << "cell " << cell->GridID() << " at width " << size.x;
                EXPECT_EQ(&coordinates.CheckSprite(point)->Owner(), &cell->Owner());
            }
        }
    }
}

TEST_F(OnTheFarm, TheHighlightFollowsASwipeAndEndsWithIt) {
    // Straight up the second column from its second cell, and in one move over the rest of it.
    const Vec2 sky = PointOf(Cell(9)) + Vec2(0, 900);
    Press(PointOf(Cell(8)));
    EXPECT_TRUE(IsShown("Highlight8"));
    MoveTo(PointOf(Cell(9)));
    EXPECT_FALSE(IsShown("Highlight8"));
    EXPECT_TRUE(IsShown("Highlight9"));
    MoveTo(sky);
    EXPECT_FALSE(IsShown("Highlight9"));
    // A row has eight cells, so the top one in this column is 9 + 10 * 8 = 89. The move ends above
    // the field, yet the last cell crossed keeps its highlight until the release.
    EXPECT_TRUE(IsShown("Highlight89"));
    Release(sky);
    EXPECT_FALSE(IsShown("Highlight89"));
}

class GridFile : public OnTheFarm {
protected:
    void SetUp() override {
        // The farm starts first, so that the start itself still reads from the real package
        // folder.
        OnTheFarm::SetUp();
        Application::packageDir = Application::persistentDataDir;  // So that the reader finds what the writer wrote.
    }
};

TEST_F(GridFile, GivesEveryCellItsOwnStateBack) {
    Cell(1).isRender = true;
    // Each value differs from the untouched state that cell 0 shows in the text below, so a field
    // lost on the way would be noticed.
    Cell(10).gridState = {true, true, true, 4};
    const Game::GameInfo before = Map().CreateGameInfoObj();
    Map().SaveInfoByJson();
    const std::string text = ReadTextFile(Const::ConfigPath::MAP_JSON_PATH()).value();
    EXPECT_THAT(text, StartsWith(R"({"isRender":[false,true,false,)"));
    EXPECT_THAT(text,
                HasSubstr(R"("GridStates":[{"canBuild":true,"hasPlant":false,"canCollection":false,"plantID":-1})"));

    // The text is held in memory and written again after the clearing, so the load does not depend
    // on what clearing does to the file.
    Map().ClearMapByJson();
    EXPECT_FALSE(IsShown("Cell"));
    WriteFileAtomically(Const::ConfigPath::MAP_JSON_PATH(), text);
    Map().LoadMap();
    EXPECT_EQ(Map().CreateGameInfoObj().GridStates, before.GridStates);
    EXPECT_EQ(&Shown("Cell"), &Cell(1).Owner());
}

TEST_F(GridFile, ThatIsMissingDamagedOrShortChangesNoCell) {
    ExpectErrors({"读取文件数据失败", "malformed JSON", "The grid file has 95 entries"});
    const auto before = Map().CreateGameInfoObj().GridStates;
    // The log is cleared after each round, so every bad file has to report an error of its own.
    const auto expectRefused = [&] {
        Map().LoadMap();
        EXPECT_FALSE(Errors().empty());
        EXPECT_EQ(Map().CreateGameInfoObj().GridStates, before);
        ClearLog();
    };
    // No grid file has been written yet, which makes this the missing one.
    expectRefused();

    // Each list in turn is one entry short of the 96 cells, so checking the length of only one of
    // them would not be enough.
    const Game::GameInfo fewStates{std::vector<bool>(96), std::vector<Game::GridState>(95)};
    const Game::GameInfo fewFlags{std::vector<bool>(95), std::vector<Game::GridState>(96)};
    for (const std::string& text : {std::string("{\"isRender\":[1"), fewStates.ToJson(), fewFlags.ToJson()}) {
        WriteFileAtomically(Const::ConfigPath::MAP_JSON_PATH(), text);
        expectRefused();
    }
}

}  // namespace
