/*
 * Follows a rewarded ad from the player's request to the reward, with the publisher's outcome set
 * by a script. A loaded ad is shown at once; otherwise a panel waits for the load and gives up
 * after ten seconds. The publisher's report is only noted when it arrives, and a later frame runs
 * the stored reward, raises OnADVFinish and loads the next ad, so tests let frames pass before
 * they look. The stored reward and its status are static state of ADVCallBackEvent, and a request
 * that ends in any way must leave no old reward behind.
 */
#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "audio/WAudioManager.h"
#include "engine/host/HeadlessPlayer.h"
#include "framework/events/EventManager.h"
#include "save/record/PlayeData.h"
#include "save/record/PlayerPrefsData.h"
#include "sdk/SDKManager.h"
#include "sdk/UIPausePanel.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/ads/AdTicketDialogue.h"
#include "sdk/ads/ZqSDKManager.h"
#include "support/Game.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace {

using Ad = XqmAnalytics::eAdvType;
using Outcome = Platform::PublisherScript::AdOutcome;
using Platform::PublisherBridge::CountCalls;
using Platform::PublisherBridge::Script;
using Testing::RunUntil;

class RewardedAd : public testing::Test {
protected:
    // Clearing the calls after the start leaves out the ads that the start itself may load, so the
    // load counts in the tests begin at zero.
    RewardedAd() {
        Testing::StartGame();
        Corvane::EventManager::Instance().AddEventListener(EventDefine::OnADVFinish,
                                                           [this](const Corvane::Args&) { ++finished; });
        Platform::PublisherBridge::ClearCalls();
    }

    // The callback counts its runs, so a reward given twice is noticed.
    std::function<void()> Reward() {
        return [this] { ++rewards; };
    }
    void Request(Ad placement = Ad::AddPower) {
        SDKManager::Instance().ShowADVideo_SkipIfUseTicket(placement, Reward(), nullptr);
    }
    // Loads an ad and lets the frames pass until it is ready.
    static void LoadAnAd() {
        SDKManager::Instance().LoadADVideo();
        ASSERT_TRUE(RunUntil([] { return ZqSDKManager::Instance().IsRewardAdvLoaded(); }, 1));
        Testing::RunFor(0.3);  // Past the click gate of an earlier request.
    }
    static std::string ShowEndResult() { return Testing::SentEvent1("gt_ad_show_end")["result"]; }
    static bool PanelIsOpen() { return bool(UIPausePanel::Instance()); }
    // The close report and the next frame's handling.
    static void AwaitResult() {
        ASSERT_TRUE(
            RunUntil([] { return CountCalls("OnEventV3") > 0 && !Testing::SentEvents("gt_ad_show_end").empty(); }, 2));
        // The report is handled in a frame after its arrival, so the counters are not yet final
        // when the event is seen.
        Testing::RunFrames(2);
    }

    int rewards = 0;
    int finished = 0;
};

TEST_F(RewardedAd, GoesFromTheWaitPanelToOneReward) {
    Request();
    ASSERT_TRUE(PanelIsOpen());
    EXPECT_EQ(UIPausePanel::Instance()->AdvType(), Ad::AddPower);
    // The close button stays hidden for the first five seconds of the wait.
    EXPECT_FALSE(Testing::IsShown("CloseBtn"));
    Engine::HeadlessPlayer::SaveScreenshot(Testing::BuildDir() / "screenshots" / "pause-panel.png");

    ASSERT_TRUE(RunUntil([&] { return rewards > 0; }, 3));
    // Leaves time for a second reward to show itself before the exact counts are checked.
    Testing::RunFor(1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(PanelIsOpen());
    EXPECT_EQ(CountCalls("ShowRewardAd"), 1);
    EXPECT_EQ(Testing::SentEvents("gt_ad_send").at(0).json["ad_code"], "0");
    EXPECT_EQ(Testing::SentEvent1("gt_ad_show")["ad_position"], "体力获取");
    EXPECT_EQ(Testing::SentEvent1("gt_ad_show")["play_id"], 70);
    EXPECT_EQ(ShowEndResult(), "成功");
    // The next ad is asked for at once.
    EXPECT_EQ(CountCalls("LoadRewardAd"), 2);
}

TEST_F(RewardedAd, TurnsTheSoundDownWhileTheAdPlaysButLeavesSwitchedOffMusicAlone) {
    const auto level = [](const char* name) { return WAudioManager::Instance().GetGlobalRTPCValue(name); };
    // Music that the player has switched off rests at 0.01. Restoring both levels to 100 after the
    // ad would switch it back on.
    PlayeData::Instance().MusicIsOn = false;
    WAudioManager::Instance().SetGlobalRTPCValue(WAudioManager::MusicVolumeId, 0.01f);
    LoadAnAd();
    Request();
    EXPECT_FLOAT_EQ(level("Device_SFX"), 0.01f);
    AwaitResult();
    EXPECT_FLOAT_EQ(level("Device_SFX"), 100);
    EXPECT_FLOAT_EQ(level("Device_Music"), 0.01f);

    // With the music switched on, the same call does bring its level back to 100.
    PlayeData::Instance().MusicIsOn = true;
    SDKManager::Instance().SetMusicActive(false);
    EXPECT_FLOAT_EQ(level("Device_Music"), 0.01f);
    SDKManager::Instance().SetMusicActive(true);
    EXPECT_FLOAT_EQ(level("Device_Music"), 100);
}

TEST_F(RewardedAd, ShowsALoadedAdAtOnceAndIgnoresASecondRequestWithinTheGate) {
    LoadAnAd();
    int others = 0;
    Request();
    // Comes in the same frame as the first request. It must neither show a second ad nor put its
    // own reward or placement in place of the first.
    SDKManager::Instance().ShowADVideo_SkipIfUseTicket(
        Ad::TaskSpeedUp, [&] { ++others; }, nullptr);
    EXPECT_FALSE(PanelIsOpen());
    EXPECT_EQ(CountCalls("ShowRewardAd"), 1);
    EXPECT_EQ(ZqSDKManager::Instance().curAdvType, Ad::AddPower);

    AwaitResult();
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(others, 0);
}

// A click gate that measured by the wall clock would hold the next request for about a day after
// this change.
TEST_F(RewardedAd, AWallClockSetBackDoesNotHoldTheNextRequest) {
    LoadAnAd();
    Request();
    AwaitResult();
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::days(1));
    LoadAnAd();
    Request();
    EXPECT_TRUE(RunUntil([&] { return rewards == 2; }, 2));
    EXPECT_EQ(CountCalls("ShowRewardAd"), 2);
}

TEST_F(RewardedAd, RewardsOnlyAVideoThatWasVerifiedOrCompleted) {
    Testing::ExpectErrors({"rewardVideoAd error-2013"});
    struct Case {
        Outcome outcome;
        int rewards;
        std::string result;
        std::string tip;
    };
    // A video that was played to the end but not verified still earns the reward, under a result
    // text of its own. A skipped or failed one earns nothing and shows a tip.
    const Case cases[] = {
        {Outcome::Unverified, 1, "成功2", ""},
        {Outcome::Skip, 0, "跳过", "跳过视频，没有奖励！"},
        {Outcome::ShowError, 0, "失败", "视频播放失败！"},
    };
    for (const Case& row : cases) {
        Script().adOutcome = row.outcome;
        LoadAnAd();
        // Forgets the calls of the case before, so that AwaitResult waits for this one's reports.
        Platform::PublisherBridge::ClearCalls();
        rewards = finished = 0;
        Request();
        AwaitResult();
        EXPECT_EQ(rewards, row.rewards) << row.result;
        // OnADVFinish goes with the reward, so a video without one does not raise it.
        EXPECT_EQ(finished, row.rewards) << row.result;
        EXPECT_EQ(ShowEndResult(), row.result);
        if (!row.tip.empty()) {
            EXPECT_TRUE(RunUntil([&] { return Testing::ShowsText(row.tip); }, 5)) << row.tip;
        }
        // A reward left in place here could be paid out by the next video.
        EXPECT_FALSE(ADVCallBackEvent::videoCallBack) << row.result;
        Testing::RunFor(3);
    }
}

TEST_F(RewardedAd, ARefusedShowEndsTheRequestWithoutACloseReport) {
    Testing::ExpectErrors({"rewardVideoAd error-2011"});
    // Stores the reward and asks for the show directly, past the wait panel that would otherwise
    // load an ad first. With no close report to come, the error itself has to end the request and
    // drop the reward.
    ADVCallBackEvent::SetVideoCallBack(Reward());
    SDKManager::Instance().ShowADVideoSuccess(Ad::AddPower);  // No ad has been loaded.
    Testing::RunFrames(3);
    EXPECT_FALSE(ADVCallBackEvent::videoCallBack);
    EXPECT_EQ(rewards, 0);
    EXPECT_TRUE(RunUntil([] { return Testing::ShowsText("视频展示失败-2011，ad is empty"); }, 2));
    EXPECT_TRUE(RunUntil([] { return Testing::ShowsText("视频播放失败！"); }, 5));
}

// The button is looked for at 4.9 and at 5.1 seconds, on either side of the five-second mark. The
// panel then has until about second 10 to close, and its tip carries the code and message of the
// failed load.
TEST_F(RewardedAd, TheWaitGivesUpAfterTenSecondsWithTheLoadFailure) {
    Testing::ExpectErrors({"OnAdLoadError"});
    Script().adOutcome = Outcome::LoadError;
    Script().adLoadError = {5, "net"};
    Request();
    Testing::RunFor(4.9);
    EXPECT_FALSE(Testing::IsShown("CloseBtn"));
    Testing::RunFor(0.2);
    EXPECT_TRUE(Testing::IsShown("CloseBtn"));
    ASSERT_TRUE(RunUntil([] { return !PanelIsOpen(); }, 5));
    EXPECT_TRUE(RunUntil([] { return Testing::ShowsText("视频加载失败:5,net"); }, 1));
    EXPECT_FALSE(ADVCallBackEvent::videoCallBack);

    // A load that never answers leaves the default text.
    Script().adOutcome = Outcome::NoAnswer;
    Testing::RunFor(4);
    Request();
    ASSERT_TRUE(PanelIsOpen());
    ASSERT_TRUE(RunUntil([] { return !PanelIsOpen(); }, 11));
    // The text of the earlier failure must not be shown again for a load that gave no answer.
    EXPECT_TRUE(RunUntil([] { return Testing::ShowsText(ZqSDKManager::DefaultLoadFailure); }, 1));
    EXPECT_EQ(rewards, 0);
}

TEST_F(RewardedAd, ThePlayerMayGiveUpTheWaitWithoutATip) {
    Testing::ExpectErrors({"ad is loading"});
    Script().adOutcome = Outcome::NoAnswer;
    Request();
    Testing::RunFor(5.5);
    Engine::HeadlessPlayer::SaveScreenshot(Testing::BuildDir() / "screenshots" / "pause-panel-close.png");
    Testing::Tap("CloseBtn");
    EXPECT_FALSE(PanelIsOpen());
    Testing::RunFor(1);
    EXPECT_FALSE(Testing::ShowsText("视频加载失败"));
    // Giving up drops the reward, so an ad that loads later cannot pay it out.
    EXPECT_FALSE(ADVCallBackEvent::videoCallBack);
}

// The second request takes over the panel's placement but not a fresh wait: after 3 of the 10
// seconds, 7 are left.
TEST_F(RewardedAd, ASecondRequestDuringTheWaitKeepsTheCountdown) {
    Testing::ExpectErrors({"ad is loading"});
    Script().adOutcome = Outcome::NoAnswer;
    Request(Ad::AddPower);
    Testing::RunFor(3);
    Request(Ad::ShopGearBox);
    EXPECT_EQ(UIPausePanel::Instance()->AdvType(), Ad::ShopGearBox);
    EXPECT_NEAR(UIPausePanel::Instance()->SecondsLeft(), 7, 0.1);
    EXPECT_EQ(CountCalls("LoadRewardAd"), 1);  // The first load is still running.
}

// The error raises no finish event, but the next ad is still loaded, so the following request does
// not suffer.
TEST_F(RewardedAd, ASuccessWithoutAPendingRewardIsAnErrorButLoadsAnew) {
    Testing::ExpectErrors({"why videoCallBack is null"});
    ADVCallBackEvent::videoActionInvoke();
    Testing::RunFrames(1);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(Testing::Logged("视频回调：videoActionInvoke() why videoCallBack is null!!!"));
    EXPECT_EQ(CountCalls("LoadRewardAd"), 1);
}

// The exception is caught and logged, and the status returns to None, so the same reward is not
// run again in the next frame. The finish event and the next load are skipped.
TEST_F(RewardedAd, ARewardThatThrowsIsLoggedAndTheResultIsDone) {
    Testing::ExpectErrors({"the barn is locked"});
    ADVCallBackEvent::SetVideoCallBack([] { throw std::runtime_error("the barn is locked"); });
    ADVCallBackEvent::videoActionInvoke();
    Testing::RunFrames(2);
    EXPECT_TRUE(Testing::Logged("the barn is locked"));
    EXPECT_EQ(ADVCallBackEvent::callBackStatus, ADVCallBackEvent::CallBackStatus::None);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(CountCalls("LoadRewardAd"), 0);
}

// The reward stores a new reward and reports a success while it is itself being handled. Clearing
// the state after the reward has run would wipe out both, so it has to be cleared before.
TEST_F(RewardedAd, AReportThatComesWhileTheRewardRunsIsHandledNextFrame) {
    ADVCallBackEvent::SetVideoCallBack([this] {
        ++rewards;
        ADVCallBackEvent::SetVideoCallBack(Reward());
        ADVCallBackEvent::videoActionInvoke();
    });
    ADVCallBackEvent::videoActionInvoke();
    Testing::RunFrames(3);
    EXPECT_EQ(rewards, 2);
    EXPECT_EQ(finished, 2);
}

TEST_F(RewardedAd, ARewardThatAsksForTheNextAdKeepsIt) {
    LoadAnAd();
    int second = 0;
    SDKManager::Instance().ShowADVideo(
        Ad::AddPower,
        [&] {
            SDKManager::Instance().ShowADVideo(
                Ad::AddPower, [&] { ++second; }, true);
        },
        true);
    AwaitResult();
    // The reward of the nested request is still stored after the first result has been dealt with.
    EXPECT_TRUE(ADVCallBackEvent::videoCallBack);
    ASSERT_TRUE(RunUntil([&] { return second == 1; }, 5));
}

TEST_F(RewardedAd, ATicketRewardsWithoutAVideoAndDecliningItPlaysOne) {
    int used = 0;
    Corvane::EventManager::Instance().AddEventListener(EventDefine::OnAdTicketUsed,
                                                       [&](const Corvane::Args&) { ++used; });
    AdTicketDialogue::SetSkipDialogue(true);
    AdTicketDialogue::UseTicket(Reward());
    // Without a reward to give, the call must not count as a used ticket, so the event count stays
    // at 1.
    AdTicketDialogue::UseTicket(nullptr);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(used, 1);
    EXPECT_EQ(PlayerPrefsData::Instance().GetprefsInt(AdTicketDialogue::PrefsKey), 1);
    EXPECT_TRUE(Testing::Logged(" value: True  real:  True"));
    // The ticket takes the place of the video, so no ad is even loaded.
    EXPECT_EQ(CountCalls("LoadRewardAd"), 0);

    AdTicketDialogue::DeclineTicket(Ad::AddPower, Reward());
    // Declining goes through a real video, which raises the finish event and leaves the count of
    // used tickets alone.
    ASSERT_TRUE(RunUntil([&] { return rewards == 2; }, 3));
    EXPECT_EQ(used, 1);
    EXPECT_EQ(finished, 1);
}

}  // namespace
