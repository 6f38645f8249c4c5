/*
 * Tests the publisher adapter: rewarded ads, the age and region checks, the order query and login.
 * For ads and login, a test sets through Script() how the publisher will answer, calls the
 * adapter, runs frames so that the answers arrive, and compares what the callbacks noted with the
 * calls the publisher received. Time-outs are reached by moving the test clock, not by waiting.
 * The web checks talk to a local HTTP server whose address is put into the deployment settings
 * first.
 */
#include <cstdlib>

#include "engine/base/Format.h"
#include "platform/Deployment.h"
#include "sdk/PublisherFixture.h"
#include "support/LoopbackServer.h"

namespace {

using Outcome = Platform::PublisherScript::AdOutcome;
using testing::ElementsAre;
using testing::IsEmpty;

// Writes down every answer of the ad, in order.
struct AdAnswers : IVexaAdLoadCallback, IVexaAdShowCallback {
    // Tests compare these texts literally, such as "load error -1011 ad is loading", so a changed
    // format below breaks them.
    std::vector<std::string> seen;
    std::function<void()> onClose;

    void OnAdLoadComplete() override { seen.push_back("loaded"); }
    void OnAdLoadError(int code, const std::string& message) override {
        seen.push_back(Engine::Format("load error {0} {1}", code, message));
    }
    void OnAdShowBegin() override { seen.push_back("show"); }
    void OnAdShowClose(bool verify, bool complete, bool error) override {
        // The flags stand in the order verify, complete, error and print as True or False, so a
        // rewarded ad gives "close True True False".
        seen.push_back(Engine::Format("close {0} {1} {2}", verify, complete, error));
        // Runs after the close is noted, so whatever the receiver sets off is recorded behind it.
        if (onClose) onClose();
    }
    void OnAdShowComplete() override { seen.push_back("complete"); }
    void OnAdShowError(int code, const std::string& message) override {
        seen.push_back(Engine::Format("show error {0} {1}", code, message));
    }
    void OnAdShowClick() override { seen.push_back("click"); }
    void OnAdShowVerify(bool verify, float, const std::string&) override {
        seen.push_back(Engine::Format("verify {0}", verify));
    }
    // Gives an empty text before the first answer, since back() on an empty vector is undefined.
    std::string Last() const { return seen.empty() ? "" : seen.back(); }
};

class Adapter : public Testing::PublisherFixture {
protected:
    void Load() { adapter->LoadRewardAd(answers); }
    void Show() { adapter->ShowRewardAd(answers); }
    // Needs an outcome under which the load succeeds, so tests that have set NoAnswer go back to
    // Complete first. A failed ASSERT_TRUE leaves this helper but not the test that called it.
    void LoadToReady() {
        Load();
        Testing::RunFrames(2);
        ASSERT_TRUE(adapter->IsRewardAdReady());
    }

    // One object receives both load and show answers, so their order relative to each other can be
    // checked.
    std::shared_ptr<AdAnswers> answers = std::make_shared<AdAnswers>();
};

TEST_F(Adapter, ALoadUnderWayIsRefusedForAMinuteAndThenStartedAfresh) {
    // With no answer from the publisher the load stays open until its time runs out.
    Script().adOutcome = Outcome::NoAnswer;
    Load();
    EXPECT_TRUE(adapter->IsRewardAdLoading());
    EXPECT_THAT(LastCall("LoadRewardAd"), ElementsAre("scene-unit", "scene-unit", "2", testing::_, "AD Reward", "1"));
    Testing::Clock().Advance(10);
    Load();
    EXPECT_EQ(answers->Last(), "load error -1011 ad is loading");
    EXPECT_EQ(Calls("CreateRewardVideoAd"), 1);

    // 10 + 51 = 61 s since the first load. The refused load at 10 s must not restart the minute,
    // or 51 s would still be too few.
    Testing::Clock().Advance(51);
    Load();
    EXPECT_EQ(Calls("CreateRewardVideoAd"), 2);
    // The ad that never answered is released, while the fresh one is kept.
    EXPECT_EQ(Calls("DisposeRewardAd"), 1);
}

TEST_F(Adapter, AReadyAdAnswersALoadAtOnce) {
    LoadToReady();
    // No frame runs after this call, so the second "loaded" has to come from inside it, without a
    // new ad being created.
    Load();
    EXPECT_THAT(answers->seen, ElementsAre("loaded", "loaded"));
    EXPECT_EQ(Calls("CreateRewardVideoAd"), 1);
}

TEST_F(Adapter, ShowsAreRefusedWithoutAnAdAndWhileOneShows) {
    Show();
    EXPECT_EQ(answers->Last(), "show error -2011 ad is empty");
    LoadToReady();
    // Set after the load has succeeded, so that it is the show that stays open.
    Script().adOutcome = Outcome::NoAnswer;
    Show();
    Show();
    EXPECT_EQ(answers->Last(), "show error -2012 ad is showing");
    Testing::Clock().Advance(60);
    Show();
    EXPECT_EQ(answers->Last(), "show error -2014 ad showing timeout");
    // The time-out drops the ad, which is why the next show finds none.
    EXPECT_FALSE(adapter->IsRewardAdReady() || adapter->IsRewardAdLoading());
    Show();
    EXPECT_EQ(answers->Last(), "show error -2011 ad is empty");
}

// The player sets the wall clock back or forward a day while the ad loads or shows: neither minute is cut short or
// drawn out by it.
TEST_F(Adapter, TheLoadAndShowTimeOutsCountRealTimeWhereverTheWallClockIsSet) {
    // If the minute were counted by the wall clock, a day forward would end it at the 10 s check,
    // and a day back would keep it running long after the 61 s.
    for (const auto step : {-std::chrono::days(1), std::chrono::days(1)}) {
        const auto setClock = [&] { Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() + step); };
        Script().adOutcome = Outcome::NoAnswer;
        Testing::Clock().Advance(61);
        Load();
        // Taken as a base because the number of ads created grows from round to round.
        const int created = Calls("CreateRewardVideoAd");
        setClock();
        Testing::Clock().Advance(10);
        Load();
        EXPECT_EQ(answers->Last(), "load error -1011 ad is loading") << step.count();
        Testing::Clock().Advance(51);
        Load();
        EXPECT_EQ(Calls("CreateRewardVideoAd"), created + 1) << step.count();

        Script().adOutcome = Outcome::Complete;
        // Lets the unanswered load from above run out; without this, LoadToReady would be refused
        // with "ad is loading".
        Testing::Clock().Advance(61);
        LoadToReady();
        Script().adOutcome = Outcome::NoAnswer;
        Show();
        setClock();
        Testing::Clock().Advance(10);
        Show();
        EXPECT_EQ(answers->Last(), "show error -2012 ad is showing") << step.count();
        Testing::Clock().Advance(51);
        Show();
        EXPECT_EQ(answers->Last(), "show error -2014 ad showing timeout") << step.count();
    }
}

TEST_F(Adapter, TheCloseTellsHowTheAdEnded) {
    const struct {
        Outcome outcome;
        const char* close;
    } cases[] = {
        {Outcome::Complete, "close True True False"},
        {Outcome::Unverified, "close False True False"},  // The failed verification is not taken for a reward.
        {Outcome::ShowError, "close False False True"},
        {Outcome::Skip, "close False False False"},
    };
    for (const auto& [outcome, close] : cases) {
        // The ad is loaded under Complete and the outcome under test is set afterwards, so it
        // governs the show and not the load.
        Script().adOutcome = Outcome::Complete;
        LoadToReady();
        Script().adOutcome = outcome;
        // Starts as true, so finding false later also proves that the close reached the receiver.
        bool readyInClose = true;
        // The receiver may start the next load from inside the close.
        answers->onClose = [&] {
            // The shown ad must be gone before the receiver hears of the close. Were it still
            // ready, the Load below would be answered with the used ad and start no new one.
            readyInClose = adapter->IsRewardAdReady();
            Script().adOutcome = Outcome::Complete;
            Load();
        };
        Show();
        Testing::RunFrames(5);
        EXPECT_THAT(answers->seen, testing::Contains(close)) << close;
        EXPECT_FALSE(readyInClose);
        // Without this the show below would start yet another load from its close.
        answers->onClose = nullptr;
        Testing::RunFrames(2);
        EXPECT_EQ(answers->Last(), "loaded") << close;
        EXPECT_TRUE(adapter->IsRewardAdReady());
        // Uses up the ad loaded from inside the close, so the next round begins without one.
        Show();
        Testing::RunFrames(5);
        answers->seen.clear();
    }
}

TEST_F(Adapter, TheAgeAndRegionChecksReadOnlyWhatIsThere) {
    // Has to be in the environment before the check runs; the server sees it as the "token"
    // header.
    setenv("FARM_AGE_CHECK_TOKEN", "token-for-tests", 1);
    std::string tokenSeen;
    Testing::LoopbackServer server([&](httplib::Server& http) {
        http.Get("/game_ip_backend/v1/anti/ip", [&](const httplib::Request& request, httplib::Response& response) {
            tokenSeen = request.get_header_value("token");
            // Expected as login 1 and pay 0.
            response.set_content(R"({"code":0,"data":{"allow_login":true,"allow_pay":false}})", "application/json");
        });
        http.Get("/game_ip_backend/v1/config", [](const httplib::Request&, httplib::Response& response) {
            // The data says true, but the code is not 0, so the answer must be -1 and not 1.
            response.set_content(R"({"code":3,"data":{"anti_addiction_age_popup_enable":true}})", "application/json");
        });
        http.Post("/game_ip_backend/v1/security", [](const httplib::Request&, httplib::Response& response) {
            // The code is 0 but the data lacks the member, which must also give -1 and not 0.
            response.set_content(R"({"code":0,"data":{}})", "application/json");
        });
        http.Post("/game_sdk/light_game/trade/partner/order_status",
                  [](const httplib::Request&, httplib::Response& response) { response.status = 500; });
    });
    Platform::Deployment::SetText("publisherIpCheckOrigin", server.Url());
    Platform::Deployment::SetText("publisherWebApiOrigin", server.Url());

    std::vector<int> answers;
    adapter->CheckAgeAnti(16, [&](int login, int pay) { answers.insert(answers.end(), {login, pay}); });
    adapter->CheckAgeConfig([&](int enabled) { answers.push_back(enabled); });
    adapter->CheckAreaSecurity([&](int forbidden) { answers.push_back(forbidden); });
    ASSERT_TRUE(Testing::Await([&] { return answers.size() == 4; }));
    // Four numbers from three requests: two from the age check and one from each of the others.
    // The requests run side by side, so their order is left open.
    EXPECT_THAT(answers, testing::UnorderedElementsAre(1, 0, -1, -1));
    EXPECT_EQ(tokenSeen, "token-for-tests");
    EXPECT_FALSE(Testing::Logged("token-for-tests"));

    std::vector<std::string> posts;
    const auto onPost = [&](bool isHttpError, const std::string&, const std::string& expand) {
        posts.push_back(Engine::Format("{0} {1}", isHttpError, expand));
    };
    adapter->QueryPayOrderStatus("ann", "A1", "first", onPost);
    ASSERT_TRUE(Testing::Await([&] { return posts.size() == 1; }));
    // Changed once the first query is answered, so each query meets its own kind of failure. A
    // reply with status 500 counts as an HTTP error, a failed connection does not.
    Platform::Deployment::SetText("publisherWebApiOrigin", Testing::DeadUrl());
    adapter->QueryPayOrderStatus("ann", "A1", "second", onPost);
    ASSERT_TRUE(Testing::Await([&] { return posts.size() == 2; }));
    EXPECT_THAT(posts, ElementsAre("True first", "False second"));
}

TEST_F(Adapter, LoginAnswersGoToTheLatestRequest) {
    struct Receiver : IVexaLoginCallback {
        std::vector<std::string> seen;
        void OnError(int code, const std::string&, int mode) override {
            seen.push_back(Engine::Format("error {0} {1}", code, mode));
        }
        void OnSuccess(const VexaUserEntity& user) override {
            seen.push_back(Engine::Format("{0} {1}", user.OpenID, user.LoginInvokeMode));
        }
    };
    const auto first = std::make_shared<Receiver>();
    const auto second = std::make_shared<Receiver>();
    adapter->InitSDK(nullptr, nullptr);
    // Both requests go out before a frame runs. The second replaces the first's receiver, so both
    // answers, with modes 1 and 3, reach the second.
    adapter->Login(first);
    adapter->SwitchAccount(second);
    Testing::RunFrames();
    EXPECT_THAT(first->seen, IsEmpty());
    EXPECT_THAT(second->seen, ElementsAre("standin-visitor-0001 1", "standin-visitor-0001 3"));
    EXPECT_FALSE(Testing::Logged("standin-token"));
}

}  // namespace
