/*
 * Drives the toasts, confirms, message box, waiting screen and overlay tips, and checks their
 * order, timing and hold on touches. Requests go to MessageManager or TipsManager, which queue
 * them and open the screens; the tests then run time forward, tap buttons and read the shown
 * texts. Answers are collected as words in one string, so it tells both which callbacks ran and in
 * what order.
 */
#include <cmath>

#include "ScreenFixture.h"
#include "engine/base/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/messages/MessageManager.h"
#include "ui/messages/TipsManager.h"
#include "ui/messages/UINetworkWaiting.h"
#include "ui/screens/UILoading.h"
#include "ui/screens/UIStartLoading.h"

using namespace Engine;
using namespace Testing;

namespace {

class Messages : public ScreenFixture {
protected:
    // Makes freedom from errors a condition of every test here, including those that end by just
    // running frames.
    void TearDown() override { EXPECT_EQ(Errors(), std::vector<std::string>{}); }

    Action Note(std::string word) {
        return [this, word] { notes += word; };
    }
    static std::string Toast() { return IsShown("UI_Tips") ? ShownText("TextTips") : ""; }
    static void Settle() { RunFor(0.3); }
    // The point lies in a corner, so it is covered only by something that spans the whole screen.
    static bool BlocksTouches() { return EventSystem::IsOverInterface({5, 5}); }

    MessageManager& messages = MessageManager::Instance();
    std::string notes;
};

TEST_F(Messages, ToastsTakeTurnsInRealTimeAndLetTouchesThrough) {
    // With game time standing still, toasts end only if they count real time.
    Time::scale = 0;
    for (const auto* text : {"twin", "", "other", "twin"}) messages.AddTips(text);
    RunFrames(2);
    // The blank text gets no turn, and "other" comes before the repeated "twin".
    EXPECT_EQ(Toast(), "other");
    EXPECT_FALSE(EventSystem::IsOverInterface(CenterOf(Shown("TextTips"))));
    RunFor(2.4);
    EXPECT_EQ(Toast(), "twin");
    RunFor(2);

    messages.AddTips("urgent");
    // No frame has run since the request, so the toast is not up yet.
    EXPECT_EQ(Toast(), "");
    RunFor(2.2);
    EXPECT_EQ(Toast(), "urgent") << "the ended toast's timer must not end this one";
    // The toast is still there at 2.2 s and gone at 2.4 s, which pins its length between the two.
    RunFor(0.2);
    EXPECT_EQ(Toast(), "");
}

TEST_F(Messages, OnlyToastsWaitForTheLoadingScreen) {
    const auto loading = Screens().OpenUI<UILoading>();
    messages.AddTips("later");
    messages.AddTwiceConfirmBox("now");
    RunFrames(3);
    EXPECT_EQ(Toast(), "");
    // Unlike the toast, the confirm opens above the loading screen.
    EXPECT_EQ(ShownText("TextContent"), "now");
    loading->Close();
    RunFrames();
    EXPECT_EQ(Toast(), "later");
}

TEST_F(Messages, ConfirmsAreAnsweredInTurnAboveTheStartUpScreen) {
    Screens().OpenUI<UIStartLoading>()->StartLogoAni();
    messages.AddTwiceConfirmBox("first", Note("yes"), "重试", Note("no"), "", "更新", false);
    // This form hands its callback an argument; tapping cancel below passes "left" to it.
    messages.AddTwiceConfirm(
        "second", [this](const Corvane::Arg& word) { notes += word.As<std::string>(); }, "left", {}, {}, "");
    messages.AddTwiceConfirmBox(3, 25, "third", Note("yes"), "", Note("no"), "", "", true);
    Settle();
    EXPECT_EQ(ShownText("title_Text") + ShownText("text_confirm") + ShownText("text_cancel"), "更新重试取消");
    // The first box asked for no close button, but the third, queued later, asked for one.
    EXPECT_TRUE(IsShown("close_btn")) << "the last flag holds for all";
    EXPECT_FALSE(IsShown("useItem"));
    Tap("button_confirm");
    Settle();
    EXPECT_EQ(ShownText("TextContent") + ShownText("text_confirm"), "second确定");
    Tap("button_cancel");
    Settle();
    EXPECT_EQ(ShownText("Text"), "25");
    Tap("close_btn");
    // The close button of the third box runs neither of its callbacks, so no further word is
    // added.
    EXPECT_EQ(notes, "yesleft");
    EXPECT_FALSE(Screens().IsHasUI(EUIType::TwiceConfirm));
}

TEST_F(Messages, AConfirmThatIsClosedFromOutsideMakesWayUnanswered) {
    messages.AddTwiceConfirmBox("first", Note("yes"), "", Note("no"));
    // This callback closes screens from within its own answer, and the third box must still get
    // its turn.
    messages.AddTwiceConfirmBox("second", [] { Screens().CloseAllUI(UIManager::UICloseType::Normal); });
    messages.AddTwiceConfirmBox("third");
    Settle();
    EXPECT_TRUE(BlocksTouches());
    // The scene change takes the first box away without an answer, so the tap below meets the
    // second.
    ChangeScene();
    Settle();
    Tap("button_confirm");
    Settle();
    EXPECT_EQ(ShownText("TextContent"), "third");
    EXPECT_EQ(notes, "");
}

TEST_F(Messages, TheMessageBoxOutlastsScenesAndIsOnlyHiddenByAClose) {
    Screens().OpenUI<UIStartLoading>();
    messages.AddMessageBox("first", Note("1"), "好的");
    messages.AddMessageBox("second", Note("2"), "退出");
    ChangeScene();
    Settle();
    Tap("button_confirm");
    Settle();
    EXPECT_EQ(ShownText("TextContent") + ShownText("ButtonText"), "second退出");
    Screens().CloseUI(EUIType::MessageBox);
    EXPECT_EQ(notes, "1");
    EXPECT_FALSE(IsShown("UI_MessageBox"));
    // The box is only hidden: it stays registered with the screen manager, and "2" is never noted.
    EXPECT_TRUE(Screens().IsHasUI(EUIType::MessageBox));
}

TEST_F(Messages, EveryServiceRecoversFromAForcedClose) {
    // The second round matters most: all three services then still have screens open from the
    // first when these are torn down.
    for (const auto* text : {"before", "after"}) {
        Screens().CloseAllUI(UIManager::UICloseType::ForceClose);
        EXPECT_TRUE(Screens().OpenScreens().empty());
        messages.AddTips(text);
        messages.AddMessageBox(text, {}, "好的");
        TipsManager::Instance().AddTipsOverlay(text);
        RunFor(1);
        EXPECT_EQ((std::vector{Toast(), ShownText("TextContent"), ShownText("TipText")}),
                  std::vector<std::string>(3, text));
    }
}

TEST_F(Messages, WaitingBlocksAtOnceShowsLateAndOffersAWayOut) {
    const auto waiting = Screens().OpenUI<UINetworkWaiting>();
    const auto circle = waiting->mono()->img_circle;
    waiting->Refresh("同步中", 0);
    RunFor(0.4);
    EXPECT_TRUE(BlocksTouches());
    EXPECT_FALSE(circle->IsEnabled());
    RunFor(1.1);
    EXPECT_TRUE(circle->IsEnabled());
    // The circle appears after about 0.5 s and turns 90 degrees a second with falling z, so after
    // 1.5 s it has gone from 0 to -90, which reads as 270.
    EXPECT_NEAR(circle->Node().LocalEulerAngles().z, 270, 6);

    RunFor(6.5);
    // Refreshing restarts the wait. Although 8 s have passed, the cancel button comes 15 s after
    // this call.
    waiting->Refresh("同步中", 5);
    RunFor(14.9);
    EXPECT_FALSE(IsShown("btn_cancel"));
    RunFor(0.2);
    Tap("btn_cancel");
    EXPECT_FALSE(BlocksTouches());

    messages.ShowNetworkWaitingUI();
    // Closing in the same frame as opening must leave no blocker behind.
    messages.CloseNetworkWaitingUI();
    EXPECT_FALSE(BlocksTouches());
    messages.ShowNetworkWaitingUI();
    EXPECT_TRUE(BlocksTouches());
}

TEST_F(Messages, TheWaitingCircleTurnsAQuarterASecond) {
    const auto waiting = Screens().OpenUI<UINetworkWaiting>();
    const auto circle = waiting->mono()->img_circle;
    waiting->Refresh("同步中", 0);
    RunFor(0.6);
    ASSERT_TRUE(circle->IsEnabled());
    for (int second = 0; second < 3; ++second) {
        const float before = circle->Node().LocalEulerAngles().z;
        RunFor(1);
        // Adding 360 before the remainder handles the wrap past 0: from 10 to 280 gives 10 - 280 +
        // 360 = 90.
        const float turned = std::fmod(before - circle->Node().LocalEulerAngles().z + 360, 360.0f);
        EXPECT_NEAR(turned, 90, 0.2) << "in second " << second;
    }
}

TEST_F(Messages, OverlayTipsOverlapKeepTheirIntervalsAndAreUsedAgain) {
    auto& tips = TipsManager::Instance();
    const auto count = [] { return Shown("UI_OverlayTips").GetComponentsInChildren<Image>().size(); };
    tips.AddTipsOverlay("one");
    tips.AddTipsOverlay("two");
    tips.AddTipsOverlay(TipsManager::OverlayTipsData{.text = "three", .tipInterval = 2});
    RunFrames(2);
    // The first two overlap, while the third waits for its own interval of 2 s. The prototype is
    // not among the images counted.
    EXPECT_EQ(count(), 2u);
    RunFor(1.3);
    EXPECT_FALSE(IsShown("UI_OverlayTips"));
    RunFor(0.8);
    EXPECT_EQ(ShownText("TipText"), "three");
    // The third tip takes over a copy whose turn is over, so no third copy is made.
    EXPECT_EQ(Shown("UI_OverlayTips").ChildCount(), 3) << "the prototype and two copies";
}

TEST_F(Messages, AnOverlayTipFollowsItsTargetWhileThatLasts) {
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    // The tip's place on screen is worked out through the camera that carries this tag.
    camera->Owner().tag = "MainCamera";
    const auto hen = SceneObject::Create("Hen");
    TipsManager::Instance().AddTipsOverlay("+1", Vec2(0), hen->Node(), "鸡蛋");
    RunFrames();
    hen->Node().SetPosition({1, 2, 0});
    RunFrames();
    // The centre of a 750 x 1334 screen is (375, 667), and one unit covers 100 pixels, so (1, 2)
    // lands at (475, 867).
    EXPECT_LT(glm::distance(CenterOf(Shown("Body")), Vec2(475, 867)), 5);
    hen->Destroy();
    // Two frames without the target must raise no error, which TearDown checks.
    RunFrames(2);
}

}  // namespace
