/*
 * Sends requests through ServerManager to a game server that the fixture owns, and checks both
 * ends: the JSON bodies that reached the server and the answers that came back. The fixture's
 * constructor starts the game on that server's address. A test hands Noted() to a request, and the
 * success flag of the answer lands in results. Server answers arrive while the game runs, so a
 * test waits with AwaitResults before it reads results or the recorded requests.
 */
#include "save/server/ServerManager.h"

#include <gmock/gmock.h>

#include "app/AppManager.h"
#include "platform/Device.h"
#include "save/record/PlayeData.h"
#include "support/Game.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Taps.h"
#include "ui/UIManager.h"

namespace {

using Cmd = eServerCmdId;
using testing::ElementsAre;

class ServerApi : public testing::Test {
protected:
    ServerApi() { Testing::StartGame(server.Url()); }

    ServerManager::Result Noted() {
        return [this](bool success, const std::string&) { results.push_back(success); };
    }
    // The count covers the whole test, not the answers since the last wait: with 2 answers in and
    // 3 requests more, a test waits for 5.
    [[nodiscard]] bool AwaitResults(std::size_t count) {
        return Testing::Await([&] { return results.size() >= count; });
    }
    static bool IsWaiting() { return UIManager::Instance().IsHasUI(EUIType::NetworkWaiting); }

    // Members are built before the constructor body runs, so the address exists by the time
    // StartGame takes it.
    Testing::GameServer server;
    ServerManager& api = ServerManager::Instance();
    // Holds the flags in the order of arrival, refusals included.
    std::vector<bool> results;
};

TEST_F(ServerApi, TheCommonMembersFollowTheBuildersOrTakeTheirPlace) {
    AppManager::channelID = channelEnum::huawei;
    api.NewmodifyOrder(2, 7, Noted());
    PlayeData::Instance().SaveUid(12, "secret");
    // The 99 passed here is not in the body expected below, which carries the stored uid 12 in
    // that member.
    api.RequestRival(99, Noted());
    api.SaveRecord("text", "me", "17", Noted());
    ASSERT_TRUE(AwaitResults(3));

    // The bodies are compared as dumped text, so the order of the members counts as well as their
    // values.
    EXPECT_EQ(server.Requests(Cmd::newmodifyOrder).at(0).dump(),
              R"({"status":2,"id":7,"clientVersion":100,"channelId":6})");
    EXPECT_EQ(server.Requests(Cmd::requestRival).at(0).dump(),
              R"({"uid":12,"passCode":"secret","clientVersion":100,"channelId":6})");
    EXPECT_EQ(
        server.Requests(Cmd::saveGameRecord).at(0).dump(),
        R"({"data":"text","openID":"","channelId":6,"clientVersion":100,"MEID":")" + Platform::Device::UniqueId() +
            R"(","gameBaseInfo":"{\"openId\":\"me\",\"recordUpdateTime\":\"17\"}","uid":12,"passCode":"secret"})");
}

TEST_F(ServerApi, RefusesARepeatWithinASecondUnlessTheCommandIsExempt) {
    api.GetPlayerInfo(Noted());
    ASSERT_TRUE(AwaitResults(1));
    Testing::RunFor(0.6);
    api.GetPlayerInfo(Noted());
    // Read without a wait, because a refusal is answered inside the call itself.
    EXPECT_THAT(results, ElementsAre(true, false));
    EXPECT_TRUE(Testing::Logged("操作过于频繁，请稍候.cmd=getPlayerInfo"));

    // Now 1.1 s have passed since the accepted request but 0.5 s since the refused one, so a
    // refusal must not start the second anew.
    Testing::RunFor(0.5);
    api.GetPlayerInfo(Noted());
    // This command is exempt: two calls in a row both succeed.
    api.NewmodifyOrder(2, 7, Noted());
    api.NewmodifyOrder(2, 8, Noted());
    ASSERT_TRUE(AwaitResults(5));
    EXPECT_THAT(results, ElementsAre(true, false, true, true, true));
}

TEST_F(ServerApi, TheWaitingScreenStaysUntilTheLastReply) {
    server.Stall(Cmd::requestToken);
    api.RequestQQInfo(Noted());
    api.RequestToken(Noted(), true, "稍等");
    // Waits for the first reply and for the arrival of the stalled request, so that the screen is
    // judged with one request still open.
    ASSERT_TRUE(Testing::Await([&] { return results.size() == 1 && !server.Requests(Cmd::requestToken).empty(); }));
    EXPECT_TRUE(IsWaiting());

    server.Heal();
    ASSERT_TRUE(AwaitResults(2));
    EXPECT_FALSE(IsWaiting());
    EXPECT_TRUE(Testing::RunUntil([] { return Testing::ShowsText("网络连接失败"); }));
}

TEST_F(ServerApi, NoSecretReachesTheLog) {
    server.Answer(Cmd::requestToken, R"({"code":0,"outVO":"secret-1"})");
    server.Answer(Cmd::getPlayerInfo, R"({"code":0,"outVO":{"players":[{"passCode":"secret-2"}]}})");
    // This body breaks off inside a member name and cannot be parsed, so it tests what is logged
    // of a malformed answer.
    server.Answer(Cmd::modifyPlayerInfo, R"({"code":0,"outVO":{"passCode":"secret-3","ui)");
    server.Answer(Cmd::requestMailList, R"({"code":0,"outVO":{"pass\u0043ode":"secret-7"}})");
    PlayeData::Instance().SaveUid(12, "secret-4");
    api.RequestToken(Noted(), false, "");
    api.GetPlayerInfo(Noted());
    api.ModefyPlayerInfo(1, 101, "", 0, Noted());
    api.UploadEndlessRanking(3, "secret-5", Noted());
    api.RequestInvitationReward("code", "secret-6", Noted(), false, "");
    api.GetMailList(Noted(), false, "");
    ASSERT_TRUE(AwaitResults(6));

    EXPECT_FALSE(Testing::Logged("secret"));
    // The tokens must still reach the server in full; it is the log that may not show them.
    EXPECT_EQ(server.Requests(Cmd::uploadRanking).at(0)["token"], "secret-5");
    EXPECT_EQ(server.Requests(Cmd::requestInvitationReward).at(0)["token"], "secret-6");
}

TEST_F(ServerApi, TakesOnlyAWellFormedTimeZone) {
    Testing::ExpectErrors({"invalid timeZone"});
    // An offset is in milliseconds: 8 hours × 3,600,000 = 28,800,000, and -03:30 gives -3.5 ×
    // 3,600,000 = -12,600,000. The malformed "8" and the out-of-range "+15:00" come after a valid
    // +08:00 and must leave 28,800,000 standing.
    const std::pair<std::string, int> cases[] = {
        {"+08:00", 28'800'000}, {"8", 28'800'000}, {"+15:00", 28'800'000}, {"-03:30", -12'600'000}};
    for (const auto& [zone, offset] : cases) {
        server.Answer(Cmd::getServerTime, R"({"code":0,"outVO":{"timeZone":")" + zone + R"("}})");
        // Keeps the rounds more than a second apart, or the repeated command would be refused.
        Testing::RunFor(1.1);
        api.GetServerTime(Noted());
        // The size is read after the call, so this waits for one answer beyond those already in. A
        // refusal, answered inside the call, would be counted already and the wait would fail.
        ASSERT_TRUE(AwaitResults(results.size() + 1));
        EXPECT_EQ(api.ServerTimeZoneOffset, offset) << zone;
    }
}

TEST_F(ServerApi, OffersOnlyANewerClient) {
    std::string opened;
    // The comma expression stores the address and then gives true as the result of the call.
    Platform::Device::browser = [&](const std::string& url) { return opened = url, true; };

    // Version 100 is what the client itself sends as clientVersion, so an equal version is not
    // offered as an update.
    server.Answer(Cmd::requestChannelInfo, R"({"code":0,"outVO":{"clientVersion":100}})");
    api.CheckUpdateVersion();
    ASSERT_TRUE(Testing::Await([] { return Testing::ShowsText("当前已是最新版本"); }));

    Testing::RunFor(1.1);
    server.Answer(Cmd::requestChannelInfo,
                  R"({"code":0,"outVO":{"clientVersion":101,"updateUrl":"http://127.0.0.1/a"}})");
    api.CheckUpdateVersion();
    ASSERT_TRUE(Testing::Await([] { return Testing::ShowsText("发现游戏有新版本"); }));
    Testing::RunFor(1);
    Testing::Tap("button_confirm");
    EXPECT_EQ(opened, "http://127.0.0.1/a");
}

}  // namespace
