/*
 * Plays the recall mini-levels through touches and checks what the player sees, which scenes load
 * and which events are raised. The fixture starts the farm first and then records loads and
 * events, and the tests compare those records with the expected ones. Several tests repeat a tap
 * or leave a scene early, because the managers are singletons that outlive a scene and could carry
 * state into the next visit.
 */
#include "FarmFixture.h"
#include "engine/render/DisplayList.h"
#include "framework/events/EventManager.h"
#include "game/TrialBehaviours.h"
#include "game/input/GameInputManager.h"
#include "game/recall/puzzlesManager.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;

namespace {

class Recall : public OnTheFarm {
protected:
    void SetUp() override {
        OnTheFarm::SetUp();
        // Subscribed after the base set-up, so the farm's own first load is not recorded and a
        // test sees just the loads it causes.
        Scenes::Loaded().Add([this](const SceneInfo& scene) { loads.push_back(scene.name); });
        // Counts by event id. Reading an id that was never raised creates a zero, so tests can
        // compare it with 0 directly.
        Corvane::EventManager::Instance().eventReceiver = [this](int id, const Corvane::Args&) { ++raised[id]; };
    }

    static float Bar() { return Shown("Img_Progress").GetComponent<Image>()->FillAmount(); }
    void Drag(std::vector<std::string> way) { player.Drag(way); }

    std::vector<std::string> loads;
    std::map<int, int> raised;
    const Vec2 sky{200, 800};
};

TEST_F(Recall, TheFirstChoiceOnTheBoardHolds) {
    Tap("Btn_Recall");
    RunFor(0.8);
    Tap("Btn_Farming");
    Tap("Btn_Fun");
    RunFor(1.5);
    EXPECT_FALSE(IsShown("UI_Recall"));

    // The first round chose farming and loaded nothing. This one taps the other button twice, so a
    // single Recall02 in the list covers both rounds.
    Tap("Btn_Recall");
    RunFor(0.8);
    Tap("Btn_Fun");
    Tap("Btn_Fun");
    RunFor(1.5);
    EXPECT_THAT(loads, ElementsAre("Recall02"));
    EXPECT_FALSE(IsShown("Cell"));
}

TEST_F(Recall, OnlyAShortStillTouchFillsTheBar) {
    Enter("Recall01");
    player.WaitFor("GO_Hint");

    Press(sky);
    // One pixel away and back again: the touch ends where it began, yet it has moved and must not
    // count as a tap.
    MoveTo(sky + Vec2(1, 0));
    MoveTo(sky);
    Release(sky);
    EXPECT_EQ(Bar(), 0);
    EXPECT_FALSE(IsShown("GO_Hint"));

    // Held for a second without moving, the touch is too long to count.
    Press(sky);
    RunFor(1);
    Release(sky);
    EXPECT_EQ(Bar(), 0);

    TapAt(sky);
    // The bar drains by 0.01 a frame, as the 20 frames below show with their loss of 0.2. The
    // tolerance of 0.011 therefore leaves room for one frame of draining after the tap's 0.15.
    EXPECT_NEAR(Bar(), 0.15, 0.011);
    EXPECT_EQ(ShownText("Txt_Explain"), "加油！！！");
    for (int tap = 0; tap < 3; ++tap) TapAt(sky);
    EXPECT_EQ(ShownText("Txt_Explain"), "快成功啦！");
    const float filled = Bar();
    RunFrames(20);
    EXPECT_NEAR(Bar(), filled - 0.2, 0.001);
}

TEST_F(Recall, TheNestFallsOnceAndItsSummaryLeavesOnceWithoutPaying) {
    Enter("Recall01");
    player.WaitFor("GO_Hint");
    // At about 0.15 a tap, twenty go on well past a full bar. The surplus must not raise the end
    // animation a second time.
    for (int tap = 0; tap < 20; ++tap) TapAt(sky);
    EXPECT_THAT(Summary(), ElementsAre("HONEY 01"));
    EXPECT_EQ(raised[EventDefine::PlayMFWEndAnim], 1);

    Tap("Btn_Confirm");
    RunFor(0.1);
    Tap("Btn_Return");
    RunFor(0.36);
    EXPECT_THAT(loads, ElementsAre("Recall01", "Main")) << "the second press must not start the close again";
    RunFor(2);
    EXPECT_EQ(loads.size(), 2);
    EXPECT_EQ(raised[EventDefine::OnAddMoney], 0);
    EXPECT_EQ(Money(), 467);
}

TEST_F(Recall, AnAbandonedNestLeavesNothingBehind) {
    const auto listeners = GameInputManager::Instance().OnTouchUp.Count();
    Enter("Recall01");
    Enter("Main");
    // Time for anything the abandoned scene had delayed to show itself on the farm.
    RunFor(2);
    EXPECT_FALSE(IsShown("UI_PokeMFWProgress"));

    Enter("Recall01");
    player.WaitFor("GO_Hint");
    Enter("Main");
    // The second visit is left later, once the hint is up. An equal count means that neither visit
    // left a touch listener behind.
    EXPECT_EQ(GameInputManager::Instance().OnTouchUp.Count(), listeners);
}

TEST_F(Recall, CornThatIsLetGoShortOfTheFireJumpsBack) {
    Enter("Recall02");
    const Vec3 start = Shown("Corn2").Node().Position();
    for (const char* place : {"@0.5,0.04", "Corn1", "Corn3"}) {
        Drag({"Corn2", place});
        EXPECT_EQ(Shown("Corn2").Node().Position(), start) << place;
    }
}

TEST_F(Recall, TheFireLightsOnlyAfterTheLastEarAlsoWhenAnEarlierVisitWasAbandoned) {
    Enter("Recall02");
    Drag({"Corn1", "Pit"});
    Enter("Recall02");
    // The manager outlives the scene, so the ear dropped in the abandoned visit must not count
    // here: a new visit has its four ears again.
    EXPECT_EQ(puzzlesManager::Instance().GetPuzzlesNum(PuzzuleType::BakedCorn), 4);

    for (const char* ear : {"Corn1", "Corn2", "Corn3"}) Drag({ear, "Pit"});
    // Three of four ears are in, so pressing the button must do nothing yet.
    Tap("Btn_Ignite");
    EXPECT_EQ(raised[EventDefine::PlayBakedCornAnim], 0);

    Drag({"Corn4", "Pit"});
    EXPECT_EQ(raised[EventDefine::OnIgniteBtnActive], 1);
    EXPECT_FALSE(IsShown("Txt_Instrution"));
    Tap("Btn_Ignite");
    EXPECT_THAT(Summary(), ElementsAre("CORN 01"));
}

// Where the graphics of an object and of those below it are seen on the screen, as far as they are not cut off.
std::vector<Rect> SeenParts(const SceneObject& object) {
    DisplayList list;
    list.Build(DisplayList::Purpose::Drawing);
    std::vector<Rect> parts;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        const DisplayList::Item& item = list[i];
        if (!item.visual || !item.visual->Owner().IsAtOrBelow(object)) continue;
        // The rectangle is brought to the screen and cut by the item's clip. A graphic that is
        // clipped away entirely has no width or height left and is dropped below.
        const Rect seen = item.toScreen.Bounds(item.visual->Rectangle().LocalRect()).Intersection(item.clip);
        if (seen.width > 0 && seen.height > 0) parts.push_back(seen);
    }
    return parts;
}

TEST_F(Recall, BackOnTheFarmTheBadgesComeOutFromUnderTheStrip) {
    Enter("Recall01");
    Scenes::Load("Main");
    Rect strip = SeenParts(Shown("Strip")).at(0);
    strip.y += 0.1f;  // What rounding leaves of an edge that the clip shares with it.
    for (int frame = 0; frame < 70; ++frame) {
        RunFrames();
        for (const char* badge : {"Img_MoneyRectTrans", "Img_TimeOnly"}) {
            for (const Rect& part : SeenParts(Shown(badge))) {
                EXPECT_FALSE(part.Overlaps(strip)) << badge << " in frame " << frame;
            }
        }
    }
    // The loop would also pass if the badge never appeared, so its three graphics must be visible
    // at the end.
    EXPECT_THAT(SeenParts(Shown("Img_MoneyRectTrans")), testing::SizeIs(3)) << "the pill, the coin and the money";
}

TEST_F(Recall, TheRandomEventIsEscapedOrLeadsToTheNextScene) {
    // The behaviour lives on a throwaway object for a single tap. It is destroyed before the offer
    // is answered, so the taps on the buttons no longer reach it.
    const auto offer = [this] {
        const auto trial = SceneObject::Create("Trial")->AddComponent<::Test::InputTest>();
        player.Tap("@0.5,0.85");
        trial->Destroy();
        RunFor(0.5);
    };
    offer();
    Tap("Btn_Escape");
    player.WaitGone("UI_RandomEvent");

    offer();
    Tap("Btn_Join");
    RunFrames();
    // One entry for two offers: escaping loaded nothing.
    EXPECT_THAT(loads, ElementsAre("Recall01"));
}

}  // namespace
