/*
 * Checks how text wraps and how canvases and layout groups place their children. Wrapped() drives
 * a TextLayout directly; the other tests hang boxes under the Stage's canvas, run frames to apply
 * the layout, and compare AreaOf() with rectangles worked out by hand, whose y counts from the
 * bottom.
 */
#include "Stage.h"
#include "engine/base/Strings.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"

using namespace Engine;
using Testing::RunFrames;

namespace {

using Layouts = Stage;

// The lines as they would be shown, joined by '|'.
std::string Wrapped(std::string_view text, float width) {
    TextLayout layout;
    layout.Read(text, true, *Font::Default());
    layout.Wrap(width);
    std::string shown;
    for (const auto& line : layout.Lines()) {
        for (std::size_t i = line.begin; i < line.end; ++i) AppendCodePoint(shown, layout.Characters()[i].code);
        shown += '|';
    }
    // Takes off the last '|'. This needs at least one line, so Lines() has to give one even for an
    // empty text.
    shown.pop_back();
    return shown;
}

TEST(TextLayout, BreaksLinesAsAReaderExpects) {
    // A width of 4 holds four full-width characters. Closing marks may not start a line and
    // opening ones may not end it, so a neighbour moves along; numbers and words move whole. The
    // rules give way where they cannot be met, as with ten digits or a row of full stops.
    const std::pair<const char*, const char*> cases[] = {
        {"一二三四五六", "一二三四|五六"},
        {"一二三四，五", "一二三|四，五"},
        {"一二三四！”五", "一二三|四！”五"},
        {"一二三（四）", "一二三|（四）"},
        {"一二三100个", "一二三|100个"},
        {"big tomato", "big |tomato"},
        {"0123456789", "0123456|789"},
        {"。。。。。", "。。。。|。"},
        {"一\n\n二\n", "一||二|"},
        {"", ""},
        {"<color=#FF000080>一二<color=Blue>三</color></color>四", "一二三四"},
        {"1<2", "1<2"},
    };
    for (const auto& [text, lines] : cases) EXPECT_EQ(Wrapped(text, 4), lines);
    EXPECT_EQ(Wrapped("一二", 0), "一|二");
    EXPECT_EQ(Wrapped("<color=#GG0000>a</color><color=", 99), "<color=#GG0000>a</color><color=");
}

TEST_F(Layouts, TheLayoutFitsEveryScreenAndFollowsItsCamera) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    camera->Node().SetPosition({0, 10000, 0});
    canvas->GetComponent<Canvas>()->camera = camera;
    canvas->AddComponent<CanvasScaler>();
    const auto corner = Box(canvas, {0, 0, 100, 100});

    // The scale is the smaller of width / 750 and height / 1334 within the viewport. At 375 by 900
    // that is 0.5, so the canvas measures 750 by 1800 and a box of 100 covers 50 points.
    const struct {
        glm::ivec2 screen;
        Rect viewport;
        Vec2 size;
        Rect corner;
    } cases[] = {
        {{375, 667}, {0, 0, 1, 1}, {750, 1334}, {0, 0, 50, 50}},
        {{375, 900}, {0, 0, 1, 1}, {750, 1800}, {0, 0, 50, 50}},
        {{2000, 1334}, {0.25f, 0, 0.5f, 1}, {1000, 1334}, {500, 0, 100, 100}},
    };
    for (const auto& row : cases) {
        Screen::width = row.screen.x;
        Screen::height = row.screen.y;
        camera->viewport = row.viewport;
        RunFrames();
        EXPECT_EQ(canvas->Rectangle().Size(), row.size);
        EXPECT_EQ(AreaOf(corner), row.corner);
        EXPECT_LT(length(ScreenToLocal(corner->Node(), row.corner.Center(), camera.Get())), 0.2f);
    }
}

TEST_F(Layouts, ACanvasWithItsOwnCameraStaysInPlace) {
    canvas->GetComponent<Canvas>()->camera = canvas->AddComponent<Camera>();
    canvas->Node().SetPosition({0, 10000, 0});
    const auto panel = Panel(canvas, {10, 20, 30, 40});
    // A canvas that moved to its camera would carry the camera along, so several frames run to let
    // a drift show.
    RunFrames(3);
    EXPECT_EQ(canvas->Node().Position(), Vec3(0, 10000, 0));
    EXPECT_EQ(EventSystem::ObjectAt({11, 21}), panel);
    EXPECT_FALSE(EventSystem::IsOverInterface({9, 21}));
}

TEST_F(Layouts, ARowSharesItsRoomAndSkipsWhatIsHiddenOrIgnored) {
    const auto row = Box(canvas, {0, 0, 200, 50});
    const auto group = row->AddComponent<HorizontalLayoutGroup>();
    group->padding = {.left = 10, .right = 20};
    group->spacing = 10;
    group->alignment = Alignment::BottomRight;
    const auto first = Box(row, {0, 0, 30, 30});
    Box(row, {0, 0, 30, 30})->SetActive(false);
    Box(row, {0, 0, 30, 30})->AddComponent<LayoutElement>()->ignored = true;
    const auto last = Box(row, {0, 0, 40, 20});
    RunFrames();
    // The content ends at 200 - 20 = 180: last takes 140 to 180, and after the spacing of 10 first
    // begins at 100. The hidden and the ignored box cost neither room nor spacing.
    EXPECT_EQ(AreaOf(first), (Rect{100, 0, 30, 30}));
    EXPECT_EQ(AreaOf(last), (Rect{140, 0, 40, 20}));

    group->controlWidth = true;
    first->AddComponent<LayoutElement>()->minWidth = 60;
    const auto element = last->AddComponent<LayoutElement>();
    // Of the 170 units inside the padding, 10 go to spacing and 60 to first's minimum. Last gets
    // the remaining 100 either way: it grows from 0 by its flexible share or is cut down from 500.
    for (const auto& [preferred, flexible] : {std::pair(0, 1), {500, 0}}) {
        element->preferredWidth = preferred;
        element->flexibleWidth = flexible;
        RunFrames();
        EXPECT_EQ(AreaOf(first), (Rect{10, 0, 60, 30}));
        EXPECT_EQ(AreaOf(last), (Rect{80, 0, 100, 20}));
    }
}

TEST_F(Layouts, ABubbleGrowsWithItsWrappedTextInOneFrame) {
    const auto bubble = Box(canvas, {0, 0, 100, 10});
    const auto column = bubble->AddComponent<VerticalLayoutGroup>();
    column->controlWidth = column->controlHeight = true;
    column->padding = {5, 5, 5, 5};
    const auto fitter = bubble->AddComponent<ContentSizeFitter>();
    fitter->fitHeight = true;
    const auto text = Box(bubble, {})->AddComponent<Text>();
    text->SetText("一二三四五六七");
    const float line = Font::Default()->LineHeight() * text->fontSize;
    RunFrames();
    // The padding leaves 90 units, room for three characters, so seven need three lines. Once the
    // width fits too, they take 210 in one line, and 220 with the padding.
    EXPECT_NEAR(bubble->Rectangle().Size().y, 3 * line + 10, 0.01);

    fitter->fitWidth = true;
    RunFrames();
    EXPECT_LT(distance(bubble->Rectangle().Size(), Vec2(220, line + 10)), 0.01);
}

TEST_F(Layouts, AGridFillsItsRowsAndCentresThem) {
    const auto holder = Box(canvas, {0, 0, 200, 200});
    const auto grid = holder->AddComponent<GridLayoutGroup>();
    grid->cellSize = {50, 40};
    grid->spacing = {10, 20};
    grid->alignment = Alignment::Top;
    const auto first = Box(holder, {});
    RunFrames();
    EXPECT_EQ(AreaOf(first), (Rect{75, 160, 50, 40}));

    Box(holder, {});
    Box(holder, {});
    const auto fourth = Box(holder, {});
    RunFrames();
    // Three cells take 170 of the 200 units, and a fourth would need 230. The rows are centred as
    // one block, so the second starts at 15 as well, at y = 160 - 20 - 40 = 100.
    EXPECT_EQ(AreaOf(fourth), (Rect{15, 100, 50, 40}));
    EXPECT_EQ(Layout::SizesOf(*holder, Vertical).preferred, 100);
}

}  // namespace
