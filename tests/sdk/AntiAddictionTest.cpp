/*
 * Checks the rules for minors: the play time that a date allows, the real-name and device checks,
 * and the ways in which the game is made to quit. The fixture starts the game and holds the shared
 * AntiAddiction object and the publisher's script, which sets how the checks will be answered.
 * With a publisher the answers come some frames after the call, so the tests run frames in
 * between. A receiver outlives a failed check and is served by a later success.
 */
#include "config/language/LanguageManager.h"
#include "engine/Application.h"
#include "platform/publisher/PublisherBridge.h"
#include "sdk/SDKManager.h"
#include "sdk/antiaddiction/AntiAddiction.h"
#include "sdk/channel/QuendNoneSDK.h"
#include "support/Game.h"
#include "support/Harness.h"
#include "support/Taps.h"

#include <gmock/gmock.h>

namespace {

using testing::ElementsAre;

class MinorsRules : public testing::Test {
protected:
    MinorsRules() { Testing::StartGame(); }

    // Takes each answer of the real-name check as "ok adult".
    std::function<void(bool, bool)> Receiver() {
        return [this](bool ok, bool adult) { answers.push_back(Engine::Format("{0} {1}", ok, adult)); };
    }

    AntiAddiction& rules = AntiAddiction::Instance();
    Platform::PublisherScript& script = Platform::PublisherBridge::Script();
    std::vector<std::string> answers;
};

TEST_F(MinorsRules, HolidaysGiveMorePlayTimeInEveryLanguage) {
    Testing::ExpectErrors({"client_translation_English"});
    // The result must come from the date alone, so the same days are tried in two languages: 1
    // October gives 10, 8 October gives 5.
    for (const auto language : {ELanguageType::ZH_Hans, ELanguageType::English}) {
        LanguageManager::Instance().SetLanguage(language);
        EXPECT_TRUE(rules.IsHolidays(10, 1));
        EXPECT_EQ(rules.is_realNamePlayTime(10, 1), 10);
        EXPECT_FALSE(rules.IsHolidays(10, 8));
        EXPECT_EQ(rules.is_realNamePlayTime(10, 8), 5);
    }
    EXPECT_TRUE(Testing::Logged("10月1日 是否节假日 IsHolidaysTrue"));
    const auto count = rules.HolidaysHas.size();
    // Filling the holidays a second time must not add entries.
    rules.SetHolidaysHas();
    EXPECT_EQ(rules.HolidaysHas.size(), count);
}

TEST_F(MinorsRules, AFailedRealNameCheckKeepsItsReceiverForTheSuccess) {
    script.realNameError = Platform::PublisherError{5, "未实名"};
    script.isAdult = false;
    rules.RealNameVerified(Receiver());
    Testing::RunFrames();  // The publisher answers, and the answer is handled one frame later.
    EXPECT_THAT(answers, testing::IsEmpty());
    Testing::RunFrames();
    EXPECT_THAT(answers, ElementsAre("False False"));
    EXPECT_FALSE(rules.IsRealNameVerified);
    Testing::RunFor(0.5);
    EXPECT_TRUE(Testing::ShowsText("Errno：5 未实名"));

    script.realNameError.reset();
    // Passes no receiver of its own, so the success has to reach the one kept from the failed
    // check.
    SDKManager::Instance().Current().RealNameVerified(nullptr);
    Testing::RunFrames(2);
    EXPECT_THAT(answers, ElementsAre("False False", "True False"));
    EXPECT_TRUE(rules.IsRealNameVerified);
    // After a success the kept receiver is let go.
    EXPECT_FALSE(rules.RealNameAC);
}

TEST_F(MinorsRules, TheDeviceCheckAnswersOnlyOnSuccess) {
    std::vector<bool> verified;
    script.deviceRealNameError = Platform::PublisherError{9, "offline"};
    // Unlike the real-name check, a failure here gives no answer at all, not even false.
    rules.GetDeviceRealNameVerifiedInfo([&](bool value) { verified.push_back(value); });
    Testing::RunFrames(3);
    EXPECT_THAT(verified, testing::IsEmpty());
    script.deviceRealNameError.reset();
    // The query itself now succeeds and its result is "not verified", which is an answer and must
    // be passed on.
    script.deviceRealNameVerified = false;
    SDKManager::Instance().Current().GetDeviceRealNameVerifiedInfo(nullptr);
    Testing::RunFrames(3);
    EXPECT_THAT(verified, ElementsAre(false));
}

TEST_F(MinorsRules, WithoutAPublisherTheChecksPassAtOnce) {
    // No frame runs in this test: without a publisher both checks answer inside the call.
    SDKManager::Instance().CurrentQuendSDK(std::make_shared<QuendNoneSDK>());
    rules.RealNameVerified(Receiver());
    EXPECT_THAT(answers, ElementsAre("True True"));
    EXPECT_TRUE(rules.IsRealNameVerified);
    bool verified = false;
    rules.GetDeviceRealNameVerifiedInfo([&](bool value) { verified = value; });
    EXPECT_TRUE(verified);
}

TEST_F(MinorsRules, ThePublishersPopupQuitsTheGame) {
    // The first value is the play time left, the second whether the publisher's popup was shown.
    // No time left is not enough to quit.
    Platform::PublisherBridge::RaiseAntiAddiction({0, false});
    Testing::RunFrames(3);
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    EXPECT_TRUE(Testing::Logged("防沉迷回调:剩余可玩时间:0,防沉迷弹窗是否已弹出:False"));

    // The popup decides: the game quits although 30 is left.
    Platform::PublisherBridge::RaiseAntiAddiction({30, true});
    Testing::RunFrames(3);
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

TEST_F(MinorsRules, TheExitBoxQuitsOnConfirm) {
    rules.MessageBoxShow(false, "今日游戏时间已用完", false);
    Testing::RunFor(1);
    EXPECT_EQ(Testing::ShownText("ButtonText"), "退 出");
    // Showing the box must not quit by itself; the tap does.
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
    Testing::Tap("button_confirm");
    EXPECT_TRUE(Engine::Application::IsQuitRequested());
}

}  // namespace
