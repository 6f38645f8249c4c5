/*
 * Runs the built-in screens as a user meets them and reads back their texts, image alphas and log
 * lines. Widgets are found by object name through the helpers, so the names in the strings must
 * match those in the templates. Several tests wait 0.3 s after opening before they tap. The splash
 * and fade tests also close a screen while its animation runs and expect no errors afterwards.
 */
#include "ScreenFixture.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "ui/screens/FadeInOutEffect.h"
#include "ui/screens/UIAdvTv.h"
#include "ui/screens/UILogin.h"
#include "ui/screens/UIReward.h"
#include "ui/screens/UIStartLoading.h"
#include "ui/screens/UITransitionsFade.h"

using namespace Engine;
using namespace Testing;

namespace {

using SystemScreens = ScreenFixture;

float AlphaOf(std::string_view name) { return Shown(name).GetComponent<Image>()->color.a; }

TEST_F(SystemScreens, TheSplashComesAndGoesWhileTheBarFills) {
    const auto screen = Screens().OpenUI<UIStartLoading>();
    screen->StartLogoAni();
    screen->SetTargetProGress(0.05f);
    EXPECT_EQ(ShownText("ProgressValue"), "5%");
    RunFor(1.9);
    EXPECT_EQ(AlphaOf("SplashLogo"), 1);
    RunFor(0.3);
    // The splash ends between 2.2 s and 2.4 s after its start; the samples stand on both sides of
    // that.
    EXPECT_FALSE(screen->IsLogoFinish);
    RunFor(0.2);
    EXPECT_TRUE(screen->IsLogoFinish);
    EXPECT_EQ(AlphaOf("SplashBG"), 0);
    screen->SetTargetProGress(1.3f);
    // Progress above 1 is shown as full: 1.3 gives 100%, not 130%.
    EXPECT_EQ(ShownText("ProgressValue"), "100%");

    screen->StartLogoAni();
    screen->CloseUI();
    // Outlasts the splash that was cut off, so a late step touching the closed screen would be
    // logged.
    RunFor(3);
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SystemScreens, TheFadeTakesAThirdOfASecondEachWayAndMayBeClosedMidway) {
    Corvane::FadeInOutEffect effect;
    effect.DoInAction();
    // The fade takes 20 frames. Stopping at 19 and then at 21 keeps rounding on the 20th from
    // mattering.
    RunFrames(19);
    EXPECT_FALSE(UITransitionsFade::Instance()->IsOver());
    RunFrames(2);
    EXPECT_TRUE(UITransitionsFade::Instance()->IsOver());
    EXPECT_EQ(AlphaOf("image"), 1);

    effect.DoOutAction();
    RunFrames(5);
    // Five of 20 frames are gone: 1 - 5 / 20 = 0.75.
    EXPECT_NEAR(AlphaOf("image"), 0.75, 0.01);
    Screens().CloseUI(EUIType::TransitionsFade);
    RunFrames();
    effect.DoOutUpdate();
    effect.Destroy();
    EXPECT_TRUE(Errors().empty());
}

TEST_F(SystemScreens, LoginAsksForEachEmptyFieldInTurn) {
    Screens().OpenUI<UILogin>();
    RunFor(0.3);
    // Filling the first field moves the complaint on to the second, so the order of the pairs
    // matters.
    for (const auto& [field, complaint] :
         {std::pair("InputUserName", "账号不能为空"), {"InputPassWord", "密码不能为空"}}) {
        Tap("btn_ok");
        RunFrames();
        EXPECT_EQ(ShownText("TextTips"), complaint);
        Tap(field);
        Input::QueueText("secret");
        RunFrames();
    }
    Tap("btn_ok");
    EXPECT_TRUE(Logged("点击登录"));
    EXPECT_FALSE(Logged("secret"));
}

TEST_F(SystemScreens, TheRewardGivesWayToTheVideoOfferWhenEnergyRunsOut) {
    Screens().OpenUI<UIReward>();
    RunFor(0.3);
    // Ten taps each change the energy; the eleventh finds none left, closes the reward and opens
    // the offer.
    for (int i = 0; i < 11; ++i) Tap("AgainBtn");
    EXPECT_EQ(CountLogged("体力变化："), 10);
    EXPECT_FALSE(UIReward::Instance());
    EXPECT_EQ(ShownText("AdvInfo"), "体力不足，是否观看视频获得 1 点体力");

    // Besides a real 2, no argument, a string and the number 9 must all lead to the offer of 2
    // points.
    for (const Corvane::Args& args : {Corvane::Args{2}, {}, {"1"}, {9}}) {
        Screens().OpenUI<UIAdvTv>(args);
        EXPECT_EQ(ShownText("AdvInfo"), "观看视频获得 2 点体力");
    }
    RunFor(0.3);
    Tap("CloseBtn");
    EXPECT_TRUE(Logged("关闭回调"));
}

}  // namespace
