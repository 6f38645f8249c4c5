/*
 * Runs the game from launch to shutdown on the harness's clock and checks the loading stages, the
 * channel, saving and uploading, the back key and the logo. The app manager counts two runs of
 * stages, loadOnceCounter for the start-up and LoadCounter for the game, and a reload repeats the
 * second. LaunchGame leaves a test in the middle of loading, where it can step in, and
 * FinishLoading takes it to the end; StartGame is used where only the running game matters. Many
 * results are read from the log, so errors a test provokes are announced first, and the log is
 * cleared before lines are counted.
 */
#include <gmock/gmock.h>

#include "app/AppManager.h"
#include "app/Logo.h"
#include "config/language/LanguageManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/scene/Scenes.h"
#include "framework/app/AppInfo.h"
#include "framework/events/EventManager.h"
#include "framework/states/StateManager.h"
#include "hotupdate/update/CUManager.h"
#include "platform/Deployment.h"
#include "platform/Preferences.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerManager.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "support/Game.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/UIManager.h"
#include "ui/screens/UIStartLoading.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

TEST(StartUp, RunsBehindTheLoadingScreenIntoMainWithoutAnError) {
    Testing::LaunchGame();
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("启动中"); }));
    // This wait begins only after the first tip was seen, so the two tips are checked in their
    // order.
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("加载中"); }));
    Testing::FinishLoading();

    EXPECT_LT(Engine::Clock::RealTime(), 3.5);
    EXPECT_EQ(Engine::Scenes::Active().name, "Main");
    EXPECT_EQ(Corvane::StateManager::Instance().GetStateType(), Corvane::StateDefine::MAIN_STATE);
    EXPECT_TRUE(UIManager::Instance().IsHasUI(EUIType::Main));
    EXPECT_FALSE(UIManager::Instance().IsHasUI(EUIType::UIStartLoading));
    EXPECT_TRUE(SaveGameController::Instance().HaveGameRecord());
    EXPECT_THAT(ServerManager::Instance().pay_notifyUrl, testing::EndsWith("空"));
    EXPECT_EQ(AppManager::channelID, channelEnum::android);
    EXPECT_THAT(Testing::Errors(), IsEmpty());
}

TEST(StartUp, ADamagedVersionRecordDoesNotHoldItUp) {
    Testing::ExpectErrors({"record.txt is damaged"});
    // A lone brace is unfinished JSON, so parsing the record fails. It is written before the start
    // because the start is what reads it.
    Engine::WriteFileAtomically(Corvane::AppInfo::filePath(), "{");
    Testing::StartGame();
    EXPECT_EQ(Engine::Scenes::Active().name, "Main");
}

TEST(StartUp, AReloadSkipsTheSplashAndReadsTheSaveAgain) {
    Testing::StartGame();
    // Changes the record in memory only: 30 power becomes 25. The 30/30 found after the reload can
    // therefore only come from reading the save again.
    PlayeData::Instance().DeductPower(5);
    const double before = Engine::Clock::RealTime();
    AppManager::Instance->ResetLoading();
    Testing::FinishLoading();

    // A full start is allowed 3.5 s in the first test, so this tighter limit is what shows that
    // the splash was skipped.
    EXPECT_LT(Engine::Clock::RealTime() - before, 1.5);
    EXPECT_TRUE(Testing::ShowsText("30/30"));
    EXPECT_THAT(Testing::Errors(), IsEmpty());
}

TEST(StartUp, AReloadDuringTheUpdateRunsTheGameStagesAndStartsThemAgainAfterwards) {
    Testing::LaunchGame();
    AppManager& app = *AppManager::Instance;
    // Stage 5 lies within the update, so the reload comes while the start-up is still unfinished.
    ASSERT_TRUE(Testing::RunUntil([&] { return app.loadOnceCounter == 5; }));
    app.ResetLoading();
    Testing::RunFrames();
    // The reload set the game stages going at once: stage 0 has run after a single frame.
    EXPECT_EQ(app.LoadCounter, 1);
    // The game stages do not wait for the start-up, which then starts them again.
    std::vector<int> gameStagesAtTheEndOfStartUp;
    // The condition also serves as a probe, noting the game stage each time it is checked while
    // the start-up stands at 10. The single entry 6 says that this stage was seen once, and that
    // the game stages had gone on from 1 to 6 by then. The 1 found afterwards means they were
    // begun again, not continued.
    ASSERT_TRUE(Testing::RunUntil([&] {
        if (app.loadOnceCounter == 10) gameStagesAtTheEndOfStartUp.push_back(app.LoadCounter);
        return app.loadOnceCounter == 11;
    }));
    EXPECT_THAT(gameStagesAtTheEndOfStartUp, ElementsAre(6));
    // Game stage 0 ran in the same frame as the last start-up stage.
    EXPECT_EQ(app.LoadCounter, 1);
    Testing::FinishLoading();
    EXPECT_EQ(Engine::Scenes::Active().name, "Main");
    EXPECT_TRUE(UIManager::Instance().IsHasUI(EUIType::Main));
    EXPECT_THAT(Testing::Errors(), IsEmpty());
}

TEST(StartUp, ShowsItsTipsInTheChosenLanguage) {
    Testing::ExpectErrors({"没有实现加载委托", "client_translation_English"});
    // Chosen before the launch, so that even the first tip is looked up in the new language.
    LanguageManager::Instance().SetLanguage(ELanguageType::English);
    Testing::LaunchGame();
    // There is no English table, so the tips come marked as untranslated.
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("#启动中"); }));
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("#加载中"); }));
}

TEST(Application, TakesTheChannelFromThePublisherAdapter) {
    Testing::ExpectErrors({"转换渠道出错了不是渠道名"});
    Testing::StartGame();
    // The adapter's channel setting can be changed while the game runs, and ReadChannel takes it
    // up anew at each call, so one start serves all the rows.
    const auto adapter = VexaPimaruChina::GetInstance();
    const struct {
        const char* setting;
        channelEnum channel;
    } cases[] = {{"ks", channelEnum::ks},         {"16", channelEnum::ks},     {"-1", channelEnum::ios},
                 {"huawei", channelEnum::huawei}, {"17", channelEnum::jiuyou}, {"Android", channelEnum::qpvz},
                 {"Huawei", channelEnum::qpvz},   {"99", channelEnum::qpvz},   {"7x", channelEnum::qpvz},
                 {"", channelEnum::qpvz}};
    // A setting may be a channel's name or its number: "ks" and "16" both give ks. Names must
    // match in case, so "Huawei" falls back to qpvz where "huawei" does not, and so does a number
    // with trailing characters, as in "7x", or one without a channel, as in "99". Each row that
    // falls back logs the error once, which the count after the loop relies on.
    for (const auto& [setting, channel] : cases) {
        adapter->PIMARU_CHANNEL = setting;
        AppManager::Instance->ReadChannel();
        EXPECT_EQ(AppManager::channelID, channel) << setting;
    }
    EXPECT_EQ(Testing::CountLogged("转换渠道出错了"), 5);
}

TEST(Application, ASecondInstanceRemovesItself) {
    Testing::StartGame();
    const auto first = AppManager::Instance;
    const auto second = Engine::SceneObject::Create("Second")->AddComponent<AppManager>();
    Testing::RunFrames(2);
    // The reference tests false once its component is gone, which takes effect within the frames
    // run above.
    EXPECT_FALSE(second);
    EXPECT_EQ(AppManager::Instance, first);
    // The newcomer must not set the first instance loading again either.
    EXPECT_FALSE(first->startLoading);
}

TEST(Application, ALongAbsenceMovesTheServerClockButIsNoOnlineTime) {
    Testing::StartGame();
    ServerManager::Instance().SetCurServerTimeStamp(1000);
    const float online = PlayeData::Instance().TotalOnLineTime;
    Testing::Clock().Advance(60);
    Testing::RunFrames();
    // Exact equality is meant: the frame that spans the absence is left out as a whole and not cut
    // to some longest step.
    EXPECT_EQ(PlayeData::Instance().TotalOnLineTime, online);
    // In milliseconds: 1000 as set, 60,000 for the absence and 16 for the one frame run, a 60th of
    // a second cut to whole milliseconds.
    EXPECT_EQ(ServerManager::Instance().CurServerTimeStamp(), 61'016);
}

TEST(Application, AFocusLossWithAPauseSavesOnce) {
    Testing::StartGame();
    std::vector<bool> pauses;
    Corvane::EventManager::Instance().AddEventListener(
        EventDefine::OnAppPause, [&](const Corvane::Args& args) { pauses.push_back(args.Get<bool>(0)); });
    // Puts the saves of the start-up far enough back that the focus loss is not turned away as a
    // repeated save.
    Testing::RunFor(10);
    Testing::ClearLog();
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyPause(true);

    EXPECT_EQ(Testing::CountLogged("保存成功!!!"), 1);
    // The pause follows the focus loss at once, so its save is the one refused.
    EXPECT_EQ(Testing::CountLogged("SaveRecord 10秒内重复调用了"), 1);
    // Only the pause raises the event. A second entry would mean that the focus loss raised it
    // too.
    EXPECT_THAT(pauses, testing::ElementsAre(true));
}

TEST(Application, LeavingSavesAndAsksForAnUploadOnlyOnceTheGameIsEntered) {
    // Without a login the sync controller turns each request away with this line, so each one reached it.
    const auto uploads = [] { return Testing::CountLogged("不是正常存档不能上传到服务器"); };
    const auto saves = [] { return Testing::CountLogged("保存成功!!!"); };
    Testing::StartGame();
    AppManager& app = *AppManager::Instance;

    // Entered by now, the game is set back to the state before entry, in which none of the three
    // notices may save or ask for an upload.
    app.IsEnterGame = false;
    Testing::RunFor(10);
    Testing::ClearLog();
    Engine::Application::NotifyFocus(false);
    Engine::Application::NotifyPause(true);
    Engine::Application::NotifyPause(false);
    EXPECT_EQ(saves(), 0);
    EXPECT_EQ(uploads(), 0);

    app.IsEnterGame = true;
    // Leaves the repeat window behind again, so that the pause below does save.
    Testing::RunFor(10);
    Testing::ClearLog();
    Engine::Application::NotifyPause(true);
    Testing::RunFor(4);
    // The return saves nothing but starts the 2 s window again, so this focus loss saves nothing either, although
    // the last save is more than 5 s old.
    Engine::Application::NotifyPause(false);
    Testing::RunFor(1.5);
    Engine::Application::NotifyFocus(false);
    EXPECT_EQ(saves(), 1);
    EXPECT_EQ(uploads(), 1);
    // One refusal comes from the return and one from the focus loss.
    EXPECT_EQ(Testing::CountLogged("SaveRecord 10秒内重复调用了"), 2);

    // Quitting saves even right after another save.
    Testing::RunFor(10);
    SaveGameController::Instance().SaveGame(false);
    Engine::Application::Shutdown();
    // The log was not cleared since the pause, so the counts run on: its one save, the direct one
    // and the one on quitting make 3. Of the last two only one asks for an upload, which brings
    // that count from 1 to 2.
    EXPECT_EQ(saves(), 3);
    EXPECT_EQ(uploads(), 2);
}

TEST(Application, TheRunningGameUploadsItsRecordEveryTenMinutes) {
    Platform::Deployment::SetFlag("loginAtStart", true);
    Testing::GameServer server;
    Testing::StartGame(server.Url());
    // The count to compare with is taken only after this point, so that what the login and the
    // start send is not mistaken for the periodic upload.
    ASSERT_TRUE(Testing::Await([] { return Platform::Preferences::GetString("dirtyRecord") == "1"; }));
    // Requests are answered in order, so everything sent before has then reached the server.
    const auto uploads = [&] {
        bool done = false;
        // The rank list request is only a marker behind the uploads. Its callback ignores the
        // result, since being answered at all is enough.
        ServerManager::Instance().RequestRankList(1, 0, 0, [&](bool, const std::string&) { done = true; });
        // A fatal ASSERT cannot stand in a lambda that returns a value, hence EXPECT.
        EXPECT_TRUE(Testing::Await([&] { return done; }));
        return server.Requests(eServerCmdId::saveGameRecord).size();
    };
    const std::size_t atStart = uploads();
    // Counted at 960 ms a second, these 590 s make about 566 s, still short of the 600 that are
    // due.
    Testing::RunFor(590);
    EXPECT_EQ(uploads(), atStart);
    // Each frame counts its whole milliseconds only, 16 of a 60th of a second, so ten minutes take 625 s here.
    Testing::RunFor(50);
    // By now 640 s have run, which count as about 614 s: past the first ten minutes and far from
    // the second, so exactly one upload is added.
    EXPECT_EQ(uploads(), atStart + 1);
}

TEST(Application, ItsEndStopsAnUnfinishedUpdate) {
    Testing::LaunchGame();
    ASSERT_TRUE(Testing::RunUntil([] { return AppManager::Instance->loadOnceCounter == 5; }));
    auto& update = Corvane::HotUpdate::CUManager::Instance();
    // Makes sure that an update is really under way. Without this the checks at the end would hold
    // even if nothing had been stopped.
    ASSERT_TRUE(update.m_curStatusMechine);
    AppManager::Instance->Owner().Destroy();
    // The update manager is reached through its own instance and not through the app object, so it
    // can still be asked after that object has gone.
    Testing::RunFrames();
    EXPECT_FALSE(update.m_curStatusMechine);
    EXPECT_TRUE(update.m_statusMechine.empty());
}

TEST(Application, TheBackKeyCountsOnlyInTheGameAndDoesNotQuit) {
    const auto pressBack = [] {
        Engine::Input::QueueKey(Engine::Key::Escape);
        Testing::RunFrames();
        // This looks through the log as it stands, where an accepted press stays visible, so the
        // press that must be ignored has to come first.
        return Testing::Logged("安卓 触发返回键");
    };
    Testing::LaunchGame();
    EXPECT_FALSE(pressBack());
    Testing::FinishLoading();
    EXPECT_TRUE(pressBack());
    // The key is handed on to the publisher's exit call, and the game itself asks for no quit.
    EXPECT_TRUE(Testing::Logged("QuendSDKBase.ExitGame"));
    EXPECT_FALSE(Engine::Application::IsQuitRequested());
}

TEST(Application, AMalformedReviewSwitchChangesNothing) {
    Testing::ExpectErrors({"评审开关格式错误"});
    // A well-formed switch, the version and then the state: "TRUE" is taken in capitals, and the
    // third part has no effect.
    AppManager::SetPingShenInfo("105_TRUE_ignored");
    // None of these may replace the switch for 105 set above, which the two versions tried below
    // confirm.
    for (const char* text : {"", "99", "99_x", "x_false"}) AppManager::SetPingShenInfo(text);
    AppManager::clientVersion = 104;
    EXPECT_FALSE(AppManager::IsVersionInPingShen());
    AppManager::clientVersion = 105;
    EXPECT_TRUE(AppManager::IsVersionInPingShen());
}

TEST(Hub, PowerSpentOnASearchStaysSpent) {
    Testing::StartGame();
    // At full power there is no button for adding more; it appears once the search has brought 30
    // down to 29.
    EXPECT_FALSE(Engine::SceneObject::Find("AddPowerBtn"));
    Testing::Tap("SearchBtn");
    EXPECT_TRUE(Testing::ShowsText("29/30"));
    EXPECT_TRUE(Engine::SceneObject::Find("AddPowerBtn"));

    Engine::Application::Shutdown();
    // Wiped in memory after the shutdown has saved, so the 29 can only have been read back from
    // the file.
    PlayeData::Instance().Power = 0;
    SaveGameController::Instance().HotRead();
    EXPECT_EQ(PlayeData::Instance().Power, 29);
}

TEST(Logo, ShowsItsPicturesAndReportsTheEndOnce) {
    using Corvane::Logo::LogoManager;
    int ends = 0;
    LogoManager::LogoPlayOver = [&] { ++ends; };
    Testing::StartGame();
    LogoManager::StartLogo();
    Testing::RunFor(0.9);
    EXPECT_EQ(Engine::Scenes::Active().name, "Logo");
    // Still 0 after the game's start and 0.9 s of the logo, so neither has reported an end yet.
    EXPECT_EQ(ends, 0);
    // Runs well past the end of the pictures, so that a second report would show in the count.
    Testing::RunFor(5);
    EXPECT_EQ(ends, 1);
}

}  // namespace
