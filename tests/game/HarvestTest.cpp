/*
 * Plays the farm's cycle of sowing, growing, harvesting and being paid, through touches and
 * simulated time. A harvest sends icons to the basket, then the summary opens and the income is
 * counted up in the menu. The tests break into that sequence at awkward moments: a cell sown
 * again, a scene left, a second payment during the first. The expected sums start from the 467
 * coins of a new game, and each harvested cell yields two items.
 */
#include "FarmFixture.h"
#include "framework/events/EventManager.h"

using namespace Engine;
using namespace Testing;
using enum Const::CollectionType;
using testing::ElementsAre;
using testing::EndsWith;

namespace {

using Harvest = OnTheFarm;

TEST_F(Harvest, ASeedSowsOnlyEmptyCellsAndTakesFiveSecondsToGrow) {
    Sow(2, TOMATO);
    TapAt(PointOf(Cell(50)));
    RunFor(0.5);
    // The drag runs over cells 3, 2 and 1. Cell 2 already holds a tomato and must keep it, and
    // cells 0 and 4 lie just outside the path.
    player.Drag(std::vector<std::string>{"Seed_CABBAGE", "Cell#3", "Cell#1"});
    EXPECT_FALSE(IsShown("Img_Plant"));

    RunFor(4.8);
    TapAt(PointOf(Cell(1)));
    EXPECT_TRUE(Cell(1).gridState.hasPlant) << "a sprout cannot be harvested";
    RunFor(0.2);
    EXPECT_THAT(Cell(1).currentPlant->sprite->name, EndsWith("CABBAGE"));
    EXPECT_THAT(Cell(2).currentPlant->sprite->name, EndsWith("TOMATO"));
    EXPECT_TRUE(Cell(3).gridState.canCollection);
    EXPECT_FALSE(Cell(0).gridState.hasPlant || Cell(4).gridState.hasPlant);
}

TEST_F(Harvest, IconsFlyFromTheCellIntoTheBasketBeforeTheSummaryOpens) {
    Sow(93, ONION);
    RunFor(5.1);
    Press(PointOf(Cell(93)));
    // One pixel of movement is enough to make this a drag, so the harvest starts while the finger
    // is still down.
    MoveTo(PointOf(Cell(93)) + Vec2(1, 0));
    // The reference is kept for the whole flight, so the same icon is measured at the cell and
    // later at the basket.
    const SceneObject& icon = *player.Find("Icons/Icon#1");
    EXPECT_LT(glm::distance(CenterOf(icon), PointOf(Cell(93))), 0.5);

    RunFor(0.85);
    EXPECT_FALSE(IsShown("UI_ColletionTip"));
    EXPECT_THAT(Summary(), ElementsAre("ONION 02"));
    EXPECT_LT(glm::distance(CenterOf(icon), CenterOf(Shown("Basket"))), 15);
}

TEST_F(Harvest, ACellSownAgainWhileItsIconsFlyGrowsTheNewSeed) {
    Sow(20, CABBAGE);
    RunFor(5.1);
    TapAt(PointOf(Cell(20)));
    // The cell is free as soon as it is harvested, before the icons land. The first summary must
    // still count only the cabbage.
    Sow(20, ONION);
    EXPECT_THAT(Summary(), ElementsAre("CABBAGE 02"));
    Tap("Btn_Confirm");

    RunFor(5);
    TapAt(PointOf(Cell(20)));
    EXPECT_THAT(Summary(), ElementsAre("ONION 02"));
}

TEST_F(Harvest, ASwipeOverManyCellsOpensOneSummaryAndNoBackpack) {
    for (int id = 40; id < 46; ++id) Sow(id, id == 40 ? TOMATO : CABBAGE);
    RunFor(5.2);
    // The swipe ends on cell 47, which is empty and would open the backpack if the touch had begun
    // there.
    player.Drag(std::vector<std::string>{"Cell#40", "Cell#47"});
    EXPECT_FALSE(IsShown("UI_BackPack"));
    EXPECT_THAT(Summary(), ElementsAre("TOMATO 02", "CABBAGE 10"));
    Tap("Btn_Confirm");
    player.WaitGone("UI_ColletionTip");
    // Two tomatoes bring 8, and ten cabbages at 10 each bring 100.
    EXPECT_EQ(Money(), 467 + 8 + 100);

    // The same row is empty now, so a drag that harvests nothing opens the backpack.
    player.Drag(std::vector<std::string>{"Cell#40", "Cell#41"});
    EXPECT_TRUE(IsShown("UI_BackPack"));
}

TEST_F(Harvest, AFlickHarvestsEveryCellThatItCrossesInOrder) {
    for (int id = 40; id < 48; ++id) Sow(id, id == 41 ? TOMATO : id == 45 ? ONION : CABBAGE);
    RunFor(5.2);
    // From the right end of the row in two moves, the second of which ends beside the field.
    const Vec2 beside = PointOf(Cell(40)) - Vec2(90, 0);
    Press(PointOf(Cell(47)));
    MoveTo(PointOf(Cell(43)));
    MoveTo(beside);
    Release(beside);
    // Entries stand in the order in which each kind was first crossed, from 47 down: cabbage, then
    // the onion of 45, then the tomato of 41. The six cabbage cells give 12.
    EXPECT_THAT(Summary(), ElementsAre("CABBAGE 12", "ONION 02", "TOMATO 02"));
}

TEST_F(Harvest, AFlickOfASeedSowsEveryEmptyCellThatItCrosses) {
    Sow(44, TOMATO);
    TapAt(PointOf(Cell(50)));
    RunFor(0.5);
    Press(CenterOf(Shown("Seed_ONION")));
    MoveTo(PointOf(Cell(40)));
    MoveTo(PointOf(Cell(47)));
    Release(PointOf(Cell(47)));
    RunFor(5.5);
    for (int id = 40; id < 48; ++id) {
        const auto& grown = Cell(id).currentPlant->sprite;
        // A cell that never grew has no sprite, and the word "nothing" makes it fail by name
        // instead of reading through a null.
        EXPECT_THAT(grown ? grown->name : "nothing", EndsWith(id == 44 ? "TOMATO" : "ONION")) << "cell " << id;
    }
    for (int id = 48; id < 56; ++id) EXPECT_FALSE(Cell(id).gridState.hasPlant) << "cell " << id;
}

TEST_F(Harvest, FlightsThatOutlastTheirSceneEndQuietlyAndArePaid) {
    Sow(20, CABBAGE);
    RunFor(5.1);
    TapAt(PointOf(Cell(20)));
    Tap("Btn_House");
    Enter("Main");
    RunFor(2);
    EXPECT_FALSE(IsShown("UI_ColletionTip"));
    // The cabbages bring 20 and the two eggs 10, although leaving the farm cut both flights short.
    EXPECT_EQ(Money(), 467 + 20 + 10);
    EXPECT_EQ(ShownText("Txt_MoneyNum"), "497");
}

TEST_F(Harvest, ASecondCountUpTakesOverFromTheFirst) {
    // Pays for one item without a harvest: handing it back to the tally counts it, the flush turns
    // the count into money, and the event starts the menu's count-up.
    const auto pay = [](Const::CollectionType kind) {
        ImgObjManager& tally = *ImgObjManager::Instance();
        tally.PushItem(kind, *tally.GetItem(kind));
        tally.FlushCurrentIncome();
        tally.ResetColletionNum();
        Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnAddMoney);
    };
    pay(HONEY);
    RunFor(0.25);
    EXPECT_THAT(std::stoi(ShownText("Txt_MoneyNum")), testing::AllOf(testing::Gt(467), testing::Lt(517)));

    pay(CORN);
    RunFrames();
    // The honey is worth 50. The second count-up begins at the first one's goal, 467 + 50 = 517,
    // and not at the figure shown when it was interrupted.
    EXPECT_EQ(ShownText("Txt_MoneyNum"), "517");
    RunFor(1.9);
    EXPECT_EQ(ShownText("Txt_MoneyNum"), "519");
    EXPECT_EQ(Shown("Img_Money").Node().localScale, Vec3(1));
}

TEST_F(Harvest, ANewMenuShowsTheMoneyAndCountsTheNextIncome) {
    Game().playerManager->playerData.Money = 900;
    Tap("Btn_House");
    Enter("Recall02");  // The eggs are still in the air, and are paid as the farm goes.
    RunFor(16);         // The hens' timer ends without the screen that started it.
    Enter("Main");
    EXPECT_EQ(ShownText("Txt_MoneyNum"), "910");

    Tap("Btn_House");
    EXPECT_THAT(Summary(), ElementsAre("EGG 02"));
    Tap("Btn_Confirm");
    RunFor(2.4);
    EXPECT_EQ(ShownText("Txt_MoneyNum"), "920");
}

TEST_F(Harvest, TheHensNeedFifteenSecondsAlsoWhileThePlayerIsAway) {
    Tap("Btn_House");
    RunFor(5);
    Enter("Recall02");
    RunFor(5);
    Enter("Main");
    // With the two waits above this makes 14.8 s and a few frames, just short of the fifteen.
    RunFor(4.8);
    EXPECT_FALSE(IsShown("Btn_House"));
    RunFor(0.2);
    EXPECT_TRUE(IsShown("Btn_House"));
}

TEST_F(Harvest, TheBackpackCannotBeSentBackWhileItSlidesIn) {
    TapAt(PointOf(Cell(50)));
    // The backpack is still sliding in at this moment, so the tap must have no effect. The same
    // tap works once it has come to rest.
    RunFor(0.36);
    Tap("Btn_Return");
    RunFor(1);
    ASSERT_TRUE(IsShown("UI_BackPack"));
    Tap("Btn_Return");
    RunFor(0.5);
    EXPECT_FALSE(IsShown("UI_BackPack"));
}

}  // namespace
