/*
 * Plays the synchronisation of the save game between the running game and a local game server. A
 * login first compares the local record with the cloud's, and the stored record state then decides
 * whether uploads may go out: "1" lets them, "-1" holds them back. When the cloud's record is the
 * newer, the player chooses between the two in a dialog, and a switch of accounts uploads the old
 * record and loads the new one. The fixture starts the game against the server, and its helpers
 * wait for log lines, dialogs or requests, so the order of clearing the log, acting and waiting
 * matters.
 */
#include <gmock/gmock.h>

#include "app/AppManager.h"
#include "engine/Application.h"
#include "platform/Deployment.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "save/http/HttpService.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveGameController.h"
#include "save/sync/LoginCtrl.h"
#include "save/sync/ServerCtrl.h"
#include "support/Game.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Taps.h"

namespace {

using Cmd = eServerCmdId;
using State = ServerCtrl::ServerState;
using Testing::Await;
namespace Preferences = Platform::Preferences;

// Values that a fresh game does not have, so a single field shows which record is in use.
constexpr char CloudRecord[] = R"({"playerLv":3,"playerExp":400,"pureIron":40,"power":9})";

class CloudSync : public testing::Test {
protected:
    // Runs after the members below are initialized, so the server already has its address.
    CloudSync() { Testing::StartGame(server.Url()); }

    static std::string RecordState() { return Preferences::GetString("dirtyRecord"); }
    // Read through the game's own clock, in the whole seconds that records are stamped with.
    static std::int64_t Now() { return Engine::Parse<std::int64_t>(PlayeData::RecordTimeText()); }
    // The time that the cloud's record of that account was uploaded with.
    std::int64_t CloudTime(const std::string& openId) const {
        const auto record = server.FindRecord(openId);
        // An account without a record gives 0.
        return record ? Engine::Parse<std::int64_t>(
                            Engine::ParseJson(record->gameBaseInfo).at("recordUpdateTime").get<std::string>())
                      : 0;
    }

    // Runs the record check that a login starts, to its end.
    void LogIn(const std::string& openId) {
        // Must come before the login, or the wait below could be satisfied by the line of an
        // earlier check.
        Testing::ClearLog();
        sync.AddServerState(State::LoginSuccess, {LoginData(openId)});
        ASSERT_TRUE(Await([] { return Testing::Logged("baseRecord "); }));
        // Gives the game frames in which to act on the answer after the line is logged.
        Testing::RunFrames(2);
    }
    // Requests are answered in order, so everything sent before has then reached the server.
    static void Drain() {
        bool done = false;
        // The callback writes to a local variable, so this must not return before it has run.
        ServerManager::Instance().RequestRankList(1, 0, 0, [&](bool, const std::string&) { done = true; });
        ASSERT_TRUE(Await([&] { return done; }));
    }
    std::size_t Uploads() {
        // Without this an upload that is still on its way would be missed, and a check for 0 would
        // prove nothing. The count covers the whole test and not just the last step.
        Drain();
        return server.Requests(Cmd::saveGameRecord).size();
    }
    void Pause() {
        Testing::RunFor(10);
        // Going to the background is what makes the game upload its record, provided that the
        // state allows it.
        Engine::Application::NotifyPause(true);
    }
    void Answer(const char* button) {
        // Waits for the dialog by its title, which says that the saves conflict. Confirm takes the
        // cloud's record and cancel keeps the local one.
        ASSERT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("存档冲突"); }));
        Testing::RunFor(1);
        Testing::Tap(button);
    }
    void SwitchTo(const std::string& openId) {
        // Hands over the account being left and the login of the one to come.
        sync.AddServerState(State::SwitchSDKSuccess, {player.OpenId(), LoginData(openId)});
    }
    static void AwaitReload() {
        // Waits until the reload has begun. Otherwise FinishLoading could find the old stage still
        // complete and return too early.
        ASSERT_TRUE(Await([] { return !AppManager::Instance->AreGameStagesDone(); }));
        Testing::FinishLoading();
    }

    Testing::GameServer server;
    ServerCtrl& sync = ServerCtrl::Instance();
    PlayeData& player = PlayeData::Instance();
};

TEST_F(CloudSync, UploadsOnlyOnceALoginHasClearedTheRecord) {
    // No login has run yet, so nothing may be sent.
    Pause();
    EXPECT_EQ(Uploads(), 0u);

    LogIn("ann");
    player.DeductPower(4);
    Pause();
    ASSERT_EQ(Uploads(), 1u);
    // A fresh game has 30 power, and 4 were deducted.
    EXPECT_EQ(server.RecordJson("ann")["power"], 26);

    // The second upload comes from time passing alone, without another pause.
    Testing::RunFor(630);  // A frame counts as 16 whole milliseconds.
    EXPECT_EQ(Uploads(), 2u);
}

TEST_F(CloudSync, TheNewerRecordOfTheSameAccountWins) {
    LogIn("ann");
    // The cloud's record is stamped 1000. The time of the last upload counts first, whatever the
    // save time says: 999 loses even with a save time of 5000. Only without an upload time does
    // the save time decide. An equal time is enough to clear the record.
    const struct {
        const char* uploaded;
        const char* saved;
        const char* state;
    } cases[] = {{"1000", "0", "1"}, {"999", "5000", "-1"}, {nullptr, "1000", "1"}, {nullptr, "999", "-1"}};
    server.PutRecord("ann", CloudRecord, 1000);
    for (const auto& [uploaded, saved, state] : cases) {
        // Starts each case from the same state, so that the outcome of the one before does not
        // carry over.
        sync.SetLocalRecordState(ERecordState::normal);
        // A row without an upload time needs the key gone, not just left from the row before.
        Preferences::DeleteKey("lastUploadRecordTime");
        if (uploaded) Preferences::SetString("lastUploadRecordTime", uploaded);
        Preferences::SetString("recordUpdateTime", saved);
        LogIn("ann");
        EXPECT_EQ(RecordState(), state) << saved;
    }
}

TEST_F(CloudSync, NoFailureLetsAFreshRecordOverwriteTheCloud) {
    server.PutRecord("ann", CloudRecord, Now() - 1000);
    // Refusals, replies without the expected content, text that is no JSON and an empty reply:
    // none of them says that the cloud has no record, so the state must stay "-1".
    for (const char* reply : {R"({"code":1})", R"({"code":49,"outVO":{}})", R"({"code":0})", "<html>", ""}) {
        server.Answer(Cmd::baseRecord, reply);
        LogIn("ann");
        EXPECT_EQ(RecordState(), "-1") << reply;
    }
    server.Fail(Cmd::baseRecord);
    LogIn("ann");
    // Without a network the login cannot be carried out, but its task stays in the list for a
    // later try.
    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    sync.RunLogin();
    sync.RunService();
    EXPECT_EQ(RecordState(), "-1");
    EXPECT_EQ(sync.GetTaskList().size(), 1u);

    // The retry finds the older record in the cloud, and the newer local one still does not win.
    server.Heal();
    Platform::Device::SetReachability(Platform::NetworkReachability::CarrierData);
    // Long enough for the waiting task to try again by itself.
    Testing::RunFor(315);
    ASSERT_TRUE(Await([&] { return sync.HaveConflictRecord(); }));
    EXPECT_THAT(sync.GetTaskList(), testing::IsEmpty());
    Pause();
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(CloudSync, ASilentServerTimesOutWithoutHoldingTheFrames) {
    using namespace std::chrono_literals;
    // Shortened so that the stalled requests give up quickly.
    HttpService::Instance().mTimeout = 300ms;
    server.PutRecord("ann", CloudRecord, Now() - 1000);
    // Counts the frames that run until the line is logged, or returns -1 after 20 seconds. Asking
    // for more than 10 thus fails both when the line never comes and when a request blocks the
    // frames while it waits.
    const auto framesUntil = [](const char* logged) {
        int frames = 0;
        for (const auto end = std::chrono::steady_clock::now() + 20s; !Testing::Logged(logged); ++frames) {
            if (std::chrono::steady_clock::now() > end) return -1;
            Testing::RunFrames();
        }
        return frames;
    };

    server.Stall(Cmd::baseRecord);
    Testing::ClearLog();
    sync.AddServerState(State::LoginSuccess, {LoginData("ann")});
    EXPECT_GT(framesUntil("服务器获取存档失败"), 10);
    EXPECT_EQ(RecordState(), "-1");

    // The player asks for the cloud's record, which does not come either.
    server.Heal();
    LogIn("ann");
    ASSERT_TRUE(sync.HaveConflictRecord());
    // This time the check succeeds and the fetch of the full record stalls, which must leave
    // uploads held as well.
    server.Stall(Cmd::getGameRecord);
    Testing::RunFor(1.1);
    sync.ForceRecordUpdate();
    EXPECT_GT(framesUntil("获取服务器完整存档失败"), 10);
    EXPECT_EQ(RecordState(), "-1");
    server.Heal();
    Pause();
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(CloudSync, AnotherAccountsLoginHoldsUploadsUntilTheCheckAnswers) {
    LogIn("ann");
    server.Stall(Cmd::baseRecord);
    sync.AddServerState(State::LoginSuccess, {LoginData("bob")});
    // Makes sure that bob's check has reached the server and is waiting there before the upload is
    // tried.
    ASSERT_TRUE(Await([&] { return server.Requests(Cmd::baseRecord).size() == 2; }));
    // The clearance came from ann's login and must not serve for bob, even when the upload is
    // forced.
    AppManager::Instance->UploadRecord(true);
    server.Heal();
    EXPECT_EQ(Uploads(), 0u);
}

TEST_F(CloudSync, ThePlayerTakesTheCloudsRecord) {
    server.PutRecord("ann", CloudRecord, Now());
    LogIn("ann");
    Answer("button_confirm");
    AwaitReload();

    EXPECT_EQ(player.PureIron, 40);
    // The 9 is the cloud's power, so the interface shows the loaded record too.
    EXPECT_TRUE(Testing::ShowsText("9/30"));
    EXPECT_THAT(Testing::Errors(), testing::IsEmpty());
    // Once taken, the record counts as this device's own, and the next login finds no conflict.
    LogIn("ann");
    EXPECT_EQ(RecordState(), "1");
}

TEST_F(CloudSync, ThePlayerKeepsTheLocalRecord) {
    server.PutRecord("ann", CloudRecord, Now());
    LogIn("ann");
    Answer("button_cancel");
    EXPECT_FALSE(sync.HaveConflictRecord());
    Pause();
    ASSERT_EQ(Uploads(), 1u);
    // The upload carries the local level 1 over the cloud's level 3.
    EXPECT_EQ(server.RecordJson("ann")["playerLv"], 1);
}

// Another device's clock runs a day ahead of this one's. What this device sends after it has seen that device's record
// must still look the newer there, and a record that it has taken must not be offered again.
constexpr std::int64_t Day = 86'400;

TEST_F(CloudSync, ARecordFromAClockAheadIsTakenOnceAndTheNextUploadIsStampedPastIt) {
    server.PutRecord("ann", CloudRecord, Now() + Day);
    // Noted before the upload replaces the record and its time.
    const std::int64_t cloud = CloudTime("ann");
    LogIn("ann");
    Answer("button_confirm");
    AwaitReload();
    // Logs in twice, since the record must not be offered again on the first start or on any after
    // it.
    for (int start = 0; start < 2; ++start) {
        LogIn("ann");
        EXPECT_EQ(RecordState(), "1");
        EXPECT_FALSE(sync.HaveConflictRecord());
    }
    Pause();
    ASSERT_EQ(Uploads(), 1u);
    EXPECT_EQ(server.RecordJson("ann")["pureIron"], 40);
    // The local clock is still a day behind, so its own time would look older. The stamp goes one
    // second past the last one seen in the cloud instead.
    EXPECT_EQ(CloudTime("ann"), cloud + 1);
}

TEST_F(CloudSync, AKeptLocalRecordGoesUpStampedPastTheCloudsFromAClockAhead) {
    server.PutRecord("ann", CloudRecord, Now() + Day);
    const std::int64_t cloud = CloudTime("ann");
    LogIn("ann");
    // Keeping the local record must also take note of the cloud's time, or the upload would be
    // stamped a day too early.
    Answer("button_cancel");
    Pause();
    ASSERT_EQ(Uploads(), 1u);
    EXPECT_EQ(server.RecordJson("ann")["playerLv"], 1);
    EXPECT_EQ(CloudTime("ann"), cloud + 1);
}

TEST_F(CloudSync, ASwitchToARecordFromAClockAheadAsksNothingAfterTheReload) {
    server.PutRecord("bob", CloudRecord, Now() + Day);
    LogIn("ann");
    SwitchTo("bob");
    AwaitReload();
    ASSERT_EQ(player.PureIron, 40);
    Testing::ClearLog();
    // Repeats the login for the account switched to, as a new start would. The loaded record must
    // compare as up to date.
    sync.RunLogin();
    ASSERT_TRUE(Await([] { return Testing::Logged("baseRecord "); }));
    Testing::RunFrames(2);
    EXPECT_EQ(RecordState(), "1");
    EXPECT_FALSE(sync.HaveConflictRecord());
}

TEST_F(CloudSync, OnlyARecordThatArrivesBrokenIsGivenUp) {
    Testing::ExpectErrors({"服务器存档解析出错"});
    server.PutRecord("ann", CloudRecord, Now());
    LogIn("ann");
    // A refusal or a reply that is no JSON says nothing about the record itself, so the state
    // stays "-1" and the player can ask again. Only the last reply delivers a record, one that
    // cannot be read, and there the state becomes "1".
    for (const auto& [reply, state] :
         {std::pair(R"({"code":1})", "-1"), {"<html>", "-1"}, {R"({"code":0,"outVO":{"data":"AAAA"}})", "1"}}) {
        server.Answer(Cmd::getGameRecord, reply);
        Testing::RunFor(1.1);
        sync.ForceRecordUpdate();
        Drain();
        Testing::RunFrames(2);
        EXPECT_EQ(RecordState(), state) << reply;
    }
}

TEST_F(CloudSync, ACloudRecordThatDoesNotLoadLeavesTheLocalSaveAsItWas) {
    Testing::ExpectErrors({"服务器存档解析出错"});
    // Enough for level 2, which sets the local save apart from a fresh one and from the cloud's.
    player.AddPlayerExp(150);
    SaveGameController::Instance().SaveGame(true);
    const auto file = Engine::Application::persistentDataDir / SaveGameController::Instance().GetGameFilePath();
    const auto saved = Engine::ReadTextFile(file);
    // The level has the wrong type while the iron is valid, so a load that kept the good fields
    // would show up as 40 iron.
    server.PutRecord("ann", R"({"playerLv":"x","pureIron":40})", Now());
    LogIn("ann");
    ASSERT_EQ(RecordState(), "-1");
    Answer("button_confirm");
    ASSERT_TRUE(Await([] { return Testing::Logged("服务器存档已损坏"); }));
    Testing::RunFrames(2);

    EXPECT_EQ(Engine::ReadTextFile(file), saved);
    EXPECT_FALSE(sync.HaveConflictRecord());
    // Reads the file back, so the checks below see what is on disk and not just what is in memory.
    SaveGameController::Instance().LoadGame();
    EXPECT_EQ(player.PlayerLv, 2);
    EXPECT_EQ(player.PureIron, 0);
}

TEST_F(CloudSync, ASwitchToAnAccountWhoseRecordDoesNotLoadStartsAFreshRecord) {
    Testing::ExpectErrors({"服务器存档解析出错"});
    server.PutRecord("bob", R"({"playerLv":"x","pureIron":40})", Now());
    LogIn("ann");
    player.AddPlayerExp(150);
    SwitchTo("bob");
    AwaitReload();
    EXPECT_EQ(player.OpenId(), "bob");
    // Neither ann's level 2 nor anything of bob's unreadable record is carried over, and the state
    // holds uploads back.
    EXPECT_EQ(player.PlayerLv, 1);
    EXPECT_EQ(RecordState(), "-1");
    EXPECT_FALSE(std::filesystem::exists(Engine::Application::persistentDataDir /
                                         (SaveGameController::Instance().GetGameFilePath() + ".bad")));
}

TEST_F(CloudSync, ASwitchUploadsTheOldAccountAndLoadsTheNewOne) {
    server.PutRecord("bob", CloudRecord, Now());
    LogIn("ann");
    player.AddPureIron(7);
    SwitchTo("bob");
    AwaitReload();
    // Ann's iron was never uploaded by a pause, so it can only have reached the server through the
    // switch.
    EXPECT_EQ(server.RecordJson("ann")["pureIron"], 7);
    EXPECT_EQ(player.OpenId(), "bob");
    EXPECT_EQ(player.PureIron, 40);

    // This account has no record in the cloud. It starts afresh with uploads held, and only the
    // login check below clears it.
    SwitchTo("cat");
    AwaitReload();
    EXPECT_EQ(player.OpenId(), "cat");
    EXPECT_EQ(player.PureIron, 0);
    EXPECT_EQ(RecordState(), "-1");
    sync.RunLogin();
    EXPECT_TRUE(Await([] { return RecordState() == "1"; }));
}

TEST_F(CloudSync, AFailedSwitchKeepsTheLocalSave) {
    server.PutRecord("bob", CloudRecord, Now());
    LogIn("ann");
    player.AddPureIron(7);
    // Breaks the switch at either of its two steps, the check and then the fetch of the full
    // record.
    for (const Cmd failing : {Cmd::baseRecord, Cmd::getGameRecord}) {
        // Takes back the answer set in the round before, so that only one step fails at a time.
        server.Heal();
        server.Answer(failing, R"({"code":1})");
        Testing::ClearLog();
        SwitchTo("bob");
        ASSERT_TRUE(Await([] { return Testing::Logged("放弃切换账号"); }));
        EXPECT_EQ(player.OpenId(), "ann");
        SaveGameController::Instance().LoadGame();
        EXPECT_EQ(player.PureIron, 7);
    }
}

TEST_F(CloudSync, AClientThatIsTooOldIsToldTheNewestVersion) {
    LogIn("ann");
    // The digits of the message come back on the screen with dots between them, 123 as 1.2.3.
    server.Answer(Cmd::saveGameRecord, R"({"code":55,"errMsg":"123"})");
    AppManager::Instance->UploadRecord(true);
    EXPECT_TRUE(Await([] { return Testing::ShowsText("1.2.3"); }));
}

TEST_F(CloudSync, AUserIdNeedsTheServersConsent) {
    int assigned = 0;
    server.Answer(Cmd::modifyPlayerInfo, R"({"code":1,"outVO":{}})");
    sync.RunInitUid([&] { ++assigned; });
    ASSERT_TRUE(Await([] { return Testing::Logged("uid初始化失败"); }));

    server.Heal();
    // Resets the first attempt before the second one starts.
    sync.ClearOldData();
    sync.RunInitUid([&] { ++assigned; });
    ASSERT_TRUE(Await([] { return Testing::Logged("uid初始化成功 12"); }));
    // The refused attempt must not have called back, which leaves the single call of the second.
    EXPECT_EQ(assigned, 1);
    EXPECT_EQ(player.PassCode, Testing::GameServer::PassCode);
    // The pass code is stored but must not appear in the log.
    EXPECT_FALSE(Testing::Logged(Testing::GameServer::PassCode));
}

TEST_F(CloudSync, TasksAreAddedOnceAndLeaveWhenTheyAreDone) {
    // The same state is added twice and must give one task.
    sync.AddServerState(State::LoginFail);
    sync.AddServerState(State::LoginFail);
    Testing::RunFrames(2);
    EXPECT_EQ(sync.GetTaskList().size(), 1u);
    LogIn("ann");

    server.Answer(Cmd::requestPingShenInfo, R"({"code":0,"outVO":"100_true"})");
    sync.AutoGetPingShenInfo();
    sync.AutoGetPingShenInfo();
    AutoUploadDefencerDataTask::QueuedTaskNotDuplicated();
    Testing::RunFor(1.1);
    ASSERT_TRUE(Await(AppManager::IsVersionInPingShen));
    // One task is still listed after these eight seconds and leaves within the next half second.
    Testing::RunFor(8);
    EXPECT_EQ(sync.GetTaskList().size(), 1u);
    Testing::RunFor(0.5);
    EXPECT_THAT(sync.GetTaskList(), testing::IsEmpty());
    // Asked for twice but sent once.
    EXPECT_EQ(server.Requests(Cmd::requestPingShenInfo).size(), 1u);
}

}  // namespace

namespace {

// Uses no fixture, because the flag has to be set before the game starts and the fixture's
// constructor would start it.
TEST(CloudSyncAtStart, LogsInThroughTheChannelAndUploadsOnPause) {
    Platform::Deployment::SetFlag("loginAtStart", true);
    Testing::GameServer server;
    Testing::StartGame(server.Url());
    ASSERT_TRUE(Await([] { return Preferences::GetString("dirtyRecord") == "1"; }));
    EXPECT_EQ(server.Requests(Cmd::baseRecord).size(), 1u);

    PlayeData::Instance().DeductPower(2);
    Testing::RunFor(10);
    Engine::Application::NotifyPause(true);
    ASSERT_TRUE(Await([&] { return !server.Requests(Cmd::saveGameRecord).empty(); }));
    // 30 power at the start less the 2 deducted.
    EXPECT_EQ(server.RecordJson("standin-visitor-0001")["power"], 28);
    // The login token must stay out of the log.
    EXPECT_FALSE(Testing::Logged("standin-token"));
}

}  // namespace
