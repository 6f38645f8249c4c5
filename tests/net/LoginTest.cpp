#include "config/SettingManager.h"
#include "engine/Application.h"
#include "framework/threading/EngineCallbackHooks.h"
#include "net/MessagingFixture.h"
#include "net/clients/LoginServer.h"
#include "save/http/HttpService.h"
#include "support/LoopbackServer.h"

using Game::Network::LoginServer;

class LoginTest : public MessagingFixture {
protected:
    static constexpr auto CheckReply = "E9030000 00000000 00000000 0A0175";
    // User 5, session "token", command 2003 enciphered with the key "田key", and area 3 on port 80.
    static constexpr auto LoginReply =
        "EA030000 00000000 00000000 1005 1A05746F6B656E 2A02D30F 3206E794B06B6579 3A04 0803 2050";

    LoginTest() {
        SettingManager::LoginServerIp = "127.0.0.1";
        SettingManager::LoginServerPort = server.Port();
        network.OnLog = [](const std::string& line) { Engine::WriteLog(Engine::LogType::Info, line); };
    }

    // Has the server answer the one post that `post` makes, and returns that post's body.
    Engine::Bytes Exchange(const std::function<void()>& post, std::string_view replyHex, int replyStatus = 200) {
        {
            const std::lock_guard lock(mutex);
            reply = Hex(replyHex);
            status = replyStatus;
        }
        Testing::ClearLog();
        successes = 0;
        post();
        EXPECT_TRUE(Testing::Await([&] { return successes > 0 || !Testing::Errors().empty(); }));
        const std::lock_guard lock(mutex);
        return request;
    }

    const std::function<void()> check = [this] { LoginServer::Instance().CheckLogin([this] { ++successes; }); };
    const std::function<void()> logIn = [this] {
        LoginServer::Instance().LoginAccount("amy", "secret", [this] { ++successes; });
    };
    int successes = 0;

    std::mutex mutex;
    Engine::Bytes request, reply;
    int status = 200;
    std::atomic<int> posts = 0;
    Testing::LoopbackServer server{[this](httplib::Server& http) {
        http.Post("/login", [this](const httplib::Request& posted, httplib::Response& response) {
            const std::lock_guard lock(mutex);
            ++posts;
            request = Engine::ToBytes(posted.body);
            response.status = status;
            response.body = Engine::AsText(reply);
        });
    }};
};

TEST_F(LoginTest, ChecksLogsInListsTheAreasAndThenEnciphersWithTheKey) {
    auto& login = LoginServer::Instance();
    logIn();
    EXPECT_EQ(Exchange(check, CheckReply), Hex("E9030000 00000000 00000000 0A06 080118012001"));
    EXPECT_EQ(posts, 1);
    EXPECT_TRUE(Testing::Logged(R"(登陆服鉴权：{"jumpServerUrl":"u"})"));

    EXPECT_EQ(Exchange(logIn, LoginReply),
              Hex("EA030000 00000000 00000000 0A06 080118012001 1A03616D79 2206736563726574"));
    ASSERT_EQ(successes, 1);
    EXPECT_THAT(Testing::LogLines(), ElementsAre("amy Login ..."));
    EXPECT_EQ(login.areaInfo.value().areaport(), 80);

    PBNS::C2SAreaList areaList;
    areaList.set_userid(login.LoginSDK.value().userid());
    const auto listAreas = [&] {
        network.HttpPost<PBNS::S2CAreaList>(login.httpServerUrl, areaList, [&](const PBNS::S2CAreaList& list) {
            ++successes;
            for (const auto& area : list.areas()) texts.push_back(area.name());
        });
    };
    EXPECT_EQ(Exchange(listAreas, "EB030000 00000000 00000000 0A03120161 0A03120162"),
              Hex("EB030000 00000000 00000000 3005"));

    game.SetEncrypt(*login.LoginSDK);
    ConnectGameServer();
    game.SendMessage(Hi);
    EXPECT_EQ(peer.Read(20), Hex("00000010 D3070000 00000000 00000000 584348E9"));
    peer.Send(Hex("00000010 D3070000 00000000 00000000 584348E9"));
    EXPECT_THAT(Awaited(texts, 3), ElementsAre("a", "b", "hi"));
}

TEST_F(LoginTest, AnUnusableReplyIsOneErrorAndNeverASuccess) {
    Testing::ExpectErrors({"HttpPost", "GetBindType Failed", "is not a valid S2CCommontMsg", "收到通用错误"});
    const struct {
        const char* reply;
        int status;
        const char* error;
    } cases[] = {
        {CheckReply, 500, "HttpPost failed"},
        {"", 200, "shorter than its head"},
        {"E9030000 00000000 000000", 200, "shorter than its head"},
        {"09000000 00000000 00000000", 200, "GetBindType Failed! cmdCode=9, Please Add Binding!"},
        {"F5010000 00000000 00000000 1A05", 200, "not a valid S2CCommontMsg"},
        {"F5010000 00000000 00000000 1002", 200, R"(收到通用错误：{"result":2})"},
        {"D3070000 00000000 00000000 0A0161", 200, "unexpected reply, cmd=2003"},
    };
    const auto expectAllFail = [&](const std::function<void()>& post) {
        for (const auto& [replyHex, replyStatus, error] : cases) {
            Exchange(post, replyHex, replyStatus);
            EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr(error)));
            EXPECT_EQ(successes, 0) << error;
        }
    };
    expectAllFail(check);
    EXPECT_FALSE(LoginServer::Instance().s2CLoginServerCheck);
    Exchange(check, CheckReply);
    expectAllFail(logIn);
    EXPECT_FALSE(LoginServer::Instance().LoginSDK);
}

TEST_F(LoginTest, ALoginWithoutAnAreaForgetsTheEarlierOne) {
    Exchange(check, CheckReply);
    Exchange(logIn, LoginReply);
    Exchange(logIn, "EA030000 00000000 00000000 1005");
    EXPECT_EQ(successes, 1);
    EXPECT_FALSE(LoginServer::Instance().areaInfo);
}

TEST_F(LoginTest, TheTraceLeavesThePasswordOut) {
    game.SendMessage([] {
        PBNS::C2SLoginSdk login;
        login.set_username("amy");
        login.set_password("secret");
        return login;
    });
    EXPECT_EQ(Testing::LogLines().back(), R"({"userName":"amy"})");
}

TEST_F(LoginTest, AnUploadMadeAfterTheStackHasQuitStillGoesOut) {
    Corvane::EngineCallbackHooks::ApplicationQuitEvent().Add(
        [&] { HttpService::Instance().HttpPost(server.Url("/login"), ByteArray(), HttpService::TextResponse()); });
    Engine::Application::Shutdown();
    EXPECT_EQ(posts, 1);
}
