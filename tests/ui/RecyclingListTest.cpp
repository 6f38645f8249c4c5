/*
 * Drives a horizontal list that shows long data through a small set of reused cells. The fixture
 * builds a viewport, a content node inside it and a cell template; `MakeList` sets their sizes and
 * attaches the list, and a test then calls `InitRendererList` before it supplies data. Scrolling
 * is done by moving the content, after which a frame must run before the cells are read. Since the
 * data are the numbers from 0 up, the number in a cell is also its item's index.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/Screen.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ScrollRect.h"
#include "support/Harness.h"
#include "ui/lists/DynamicInfinityListRendererH.h"

using namespace Engine;
using namespace Testing;

namespace {

// Shows the number that it is given.
class NumberCell : public DynamicInfinityItem {
public:
    // No item is negative, so -1 in a result means a cell that was active but not rendered.
    int shown = -1;
    void OnRenderer() override { shown = mData.As<int>(); }
};

class RecyclingList : public testing::Test {
protected:
    RecyclingList() { RunFrames(); }

    // A viewport 700 wide with cells 200 x 100 spaced 20 apart, in `rows` rows.
    Ref<DynamicInfinityListRendererH> MakeList(int rows = 2) {
        viewport->Rectangle().sizeDelta = {700, 300};
        viewport->AddComponent<ScrollRect>()->content = content->Rectangle();
        cell->AddComponent<NumberCell>();
        cell->Rectangle().sizeDelta = {200, 100};
        // The template stands outside the content and is hidden, so it counts neither as a child
        // of the list nor as a visible cell.
        cell->SetActive(false);
        auto list = content->AddComponent<DynamicInfinityListRendererH>();
        list->CellSize = {200, 100};
        list->SpacingSize = {20, 20};
        list->RowsCount = rows;
        list->RenderGO = cell;
        return list;
    }
    static Corvane::Args Numbers(int count) {
        std::vector<Corvane::Arg> numbers;
        for (int i = 0; i < count; ++i) numbers.emplace_back(i);
        return Corvane::Args(numbers);
    }
    // The items that the cells show, left to right and top to bottom.
    std::set<int> Shown(const DynamicInfinityListRendererH& list) const {
        std::set<int> shown;
        for (const auto& each : list.Cells()) {
            // A cell out of use may still hold the number it showed last, so inactive ones are
            // left out.
            if (each->Owner().IsActiveSelf()) shown.insert(each.As<NumberCell>()->shown);
        }
        return shown;
    }
    void ScrollBy(float x) {
        auto& rect = content->Rectangle();
        rect.SetAnchoredPosition(rect.AnchoredPosition() + Vec2(x, 0));
    }

    Ref<SceneObject> viewport = SceneObject::Create("Viewport", {}, NodeKind::Rectangle);
    Ref<SceneObject> content = SceneObject::Create("Content", viewport, NodeKind::Rectangle);
    Ref<SceneObject> cell = SceneObject::Create("Cell", {}, NodeKind::Rectangle);
};

TEST_F(RecyclingList, ALongListScrollsThroughAFixedSetOfCells) {
    auto list = MakeList();
    int filled = 0;
    list->InitRendererList({}, [&](DynamicInfinityItem&) { ++filled; });
    // A column takes 200 + 20 = 220 units, so a 700 wide viewport touches four columns. The ten
    // cells are five columns of two, one column more than can be seen.
    EXPECT_EQ(list->RendererCount(), 10);
    list->SetDataProvider(Numbers(11));
    // Eleven items in two rows need six columns, the last one half filled. The width counts the
    // gap after the last column too.
    EXPECT_FLOAT_EQ(content->Rectangle().Size().x, 6 * 220.0f);

    list->SetDataProvider(Numbers(1000));
    RunFrames();
    EXPECT_EQ(Shown(*list), (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    // A step is half a column, so no column is jumped over and the fill count below can be exact.
    for (int step = 0; step < 200; ++step) ScrollBy(-110), RunFrames();
    // 22 000 units along: columns 100 to 103 are in view.
    EXPECT_EQ(Shown(*list), (std::set<int>{200, 201, 202, 203, 204, 205, 206, 207}));
    EXPECT_EQ(content->ChildCount(), 10);
    // Eight cells are filled at the start and two for each of the 100 columns that come in. The 11
    // items set earlier add nothing, because they are replaced before a frame runs.
    EXPECT_EQ(filled, 8 + 100 * 2) << "each column is filled once as it comes into view";
    for (const auto& each : list->Cells()) {
        if (!each->Owner().IsActiveSelf()) continue;
        const int index = each->DRect()->Index;
        // Items run down a column before the next begins. Index 203 is in column 101, row 1, and
        // so sits at (22220, -120).
        EXPECT_EQ(each->Owner().Rectangle().AnchoredPosition(), Vec2(220 * (index / 2), -120 * (index % 2)));
    }
}

TEST_F(RecyclingList, CellsIgnoreTouchesWhileTheListMoves) {
    auto list = MakeList();
    list->InitRendererList({}, {});
    list->SetDataProvider(Numbers(40));
    // The fixture adds no `CanvasGroup`, so it is fetched once the list has been set up.
    const auto group = content->GetComponent<CanvasGroup>();
    // The limit between moving and resting lies somewhere between 0.5 and 5 units in a frame.
    // `IsSlide` is true while the list rests, in step with `blocksPointer`.
    for (const auto& [move, receives] : {std::pair{-5.0f, false}, {-0.5f, true}, {-30.0f, false}, {0.0f, true}}) {
        ScrollBy(move);
        RunFrames();
        EXPECT_EQ(list->IsSlide(), receives) << move;
        EXPECT_EQ(group->blocksPointer, receives);
    }
}

TEST_F(RecyclingList, TallScreensStretchTheViewportAndTheCells) {
    // The stretch is the screen's height-to-width ratio over that of 750 x 1334. For 1080 x 2340
    // it is 2.167 / 1.779 = 1.218, which makes the 300 high viewport about 365. For 1080 x 1920
    // the quotient is just under 1, and the sizes stay as they are.
    for (const auto& [width, height, stretch] :
         {std::tuple{1080, 2340, 2340.0f / 1080 / (1334.0f / 750)}, {1080, 1920, 1.0f}}) {
        Screen::width = width;
        Screen::height = height;
        // `MakeList` adds components to these three objects, so each screen size needs new ones.
        viewport = SceneObject::Create("Viewport", {}, NodeKind::Rectangle);
        content = SceneObject::Create("Content", viewport, NodeKind::Rectangle);
        cell = SceneObject::Create("Cell", {}, NodeKind::Rectangle);
        auto list = MakeList();
        list->InitRendererList({}, {});
        EXPECT_NEAR(viewport->Rectangle().Size().y, 300 * stretch, 0.01) << height;
        EXPECT_NEAR(list->Cells()[0]->Owner().Rectangle().Size().y, 100 * stretch, 0.01);
    }
    EXPECT_NEAR(2340.0f / 1080 / (1334.0f / 750), 1.218, 0.001);
}

TEST_F(RecyclingList, LocatingAnItemEndsTheScrollBeforeIt) {
    auto list = MakeList();
    list->InitRendererList({}, {});
    list->SetDataProvider(Numbers(30));
    list->LocateRenderItemAtIndex(29, 1);
    RunFor(0.5);
    list->LocateRenderItemAtTarget(4, 0.2f);
    // The wait outlasts the first scroll, which would have ended half a second after the second
    // began. Item 4 is in column 2, hence -440.
    RunFor(1.5);
    EXPECT_EQ(content->Rectangle().AnchoredPosition().x, -2 * 220.0f) << "the first scroll does not win";
    list->LocateRenderItemAtIndex(29, 0);
    RunFrames(2);
    // Item 29 is in column 14, but the scroll stops earlier: 30 items make 15 columns, and with
    // four in view the furthest start is column 11.
    EXPECT_EQ(content->Rectangle().AnchoredPosition().x, -11 * 220.0f) << "index 22, column 11";
    RunFrames();
    EXPECT_EQ(*Shown(*list).begin(), 22);
}

TEST_F(RecyclingList, MistakesAreReported) {
    auto list = MakeList();
    EXPECT_THROW(list->RefreshDataProvider(), std::logic_error);
    cell->GetComponent<NumberCell>()->Destroy();
    // The destroyed component is gone only after a frame, and the template must lack it when the
    // list is initialised.
    RunFrames();
    EXPECT_THROW(list->InitRendererList({}, {}), std::invalid_argument);
    cell->AddComponent<NumberCell>();
    list->RowsCount = 0;
    EXPECT_THROW(list->InitRendererList({}, {}), std::invalid_argument);
    EXPECT_THROW(list->SetDataProvider(Numbers(3)), std::invalid_argument) << "not a division by zero";
    list->RowsCount = 2;
    list->InitRendererList({}, {});
    list->SetDataProvider(Numbers(3));
    // With three items the last valid index is 2, so 3 tests the exact edge.
    EXPECT_THROW(list->LocateRenderItemAtIndex(3, 0), std::out_of_range);
    EXPECT_THROW(list->LocateRenderItemAtTarget(9, 0), std::out_of_range);
}

}  // namespace
