// The real game against a game server that answers the record check with a reply that never ends, or with one that
// comes a byte a second: the check fails in a few seconds, the game plays on, and its memory stays where it was. And
// what the server, the settings or the preferences say cannot forge a line of the log, steer the terminal that shows
// it, or flood it.
#include <gmock/gmock.h>

#include "engine/base/Json.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "save/server/eServerCmdId.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace std::chrono_literals;
using testing::HasSubstr;
using testing::Not;

namespace {

// A failed record check starts its retries; meanwhile the farm answers taps.
constexpr char PlaysOn[] = R"(wait-for UI_Menu
wait-gone UI_StartLoading
wait 7
tap Cell#42
wait-for UI_BackPack
quit
)";
constexpr char Retries[] = "启动自动获取存档任务";

TEST(HostileServer, ARecordCheckThatNeverEndsFailsInSecondsWhileTheGamePlaysOn) {
    const struct {
        const char* what;
        std::function<void(httplib::Response&)> reply;  // None for the server's own answer.
    } cases[] = {
        {"the usual answer", nullptr},
        {"a terabyte of zeros", [](httplib::Response& reply) { Testing::StreamZeros(reply, 1'000'000'000'000); }},
        {"a byte a second", [](httplib::Response& reply) { Testing::Drip(reply, 3'600, 1s); }},
    };
    Testing::GameServer server;
    const auto package = Testing::PackageFor(server.Url());
    const auto script = Testing::Script("plays-on", PlaysOn);
    std::int64_t usualMegabytes = 0;
    for (const auto& [what, reply] : cases) {
        if (reply) server.Answer(eServerCmdId::baseRecord, reply);
        const auto start = std::chrono::steady_clock::now();
        Testing::Process game({Testing::Program("farm-replay"), "--data-dir", Testing::ScratchDir() / what,
                               "--package-dir", package, "--real-time", script});
        EXPECT_EQ(game.Finish(), 0) << what;
        EXPECT_LT(std::chrono::steady_clock::now() - start, 30s) << what;
        if (!reply) {
            EXPECT_THAT(game.Output(), Not(HasSubstr(Retries)));
            usualMegabytes = game.PeakMegabytes();
            continue;
        }
        EXPECT_THAT(game.Output(), HasSubstr(Retries)) << what;
        EXPECT_LT(game.PeakMegabytes(), usualMegabytes + 40) << what;
    }
    EXPECT_EQ(server.Requests(eServerCmdId::baseRecord).size(), std::size(cases));
}

// A line break, terminal escapes and a line of the game's own, as outside text that would pass for it.
constexpr char Forged[] = "\x1b[2J\x1b[H\r\n[info] 保存成功!!! forged";

TEST(HostileServer, TextFromOutsideCannotStartALineOfTheLogOrFloodIt) {
    Testing::ExpectErrors({"erm ", "资源服地址返回无效", "协议请求失败"});
    const std::string flood = [] {
        std::string text;
        while (text.size() < 1'000'000) text += Forged;
        return text;
    }();
    const struct {
        const char* what;
        std::function<void(Testing::GameServer&)> serve;
        std::string urlSuffix;  // After the server's address in the settings, as XML.
        bool hotUpdate = false;
        std::string script = "wait-for UI_Menu\nwait-gone UI_StartLoading\nwait 2\nquit\n";
    } cases[] = {
        {"a record check that is no JSON",
         [](Testing::GameServer& server) { server.Answer(eServerCmdId::baseRecord, std::string("oops") + Forged); }},
        {"the message of a record check",
         [](Testing::GameServer& server) {
             server.Answer(eServerCmdId::baseRecord, Engine::Json{{"code", 56}, {"errMsg", Forged}}.dump());
         }},
        {"a megabyte of message",
         [&](Testing::GameServer& server) {
             server.Answer(eServerCmdId::baseRecord, Engine::Json{{"code", 56}, {"errMsg", flood}}.dump());
         }},
        {"a refused address reply",
         [&](Testing::GameServer& server) {
             server.Answer(eServerCmdId::requestResServerInfo,
                           Engine::Json{{"code", 0}, {"outVO", {{"announceTexts", flood}}}}.dump() + Forged);
         },
         "", true, "wait 8\nquit\n"},
        {"the owner of the cloud record",
         [](Testing::GameServer& server) {
             const Engine::Json info = {{"openId", Forged}, {"recordUpdateTime", "1715745600"}};
             server.Answer(eServerCmdId::baseRecord,
                           Engine::Json{{"code", 0}, {"outVO", {{"gameBaseInfo", info.dump()}}}}.dump());
         }},
        {"the settings' server address", nullptr, "/&#13;&#10;[info] 保存成功!!! forged"},
    };
    for (const auto& [what, serve, urlSuffix, hotUpdate, script] : cases) {
        SCOPED_TRACE(what);
        Testing::GameServer server;
        if (serve) serve(server);
        const Engine::Path folder = Testing::ScratchDir() / what;
        const Engine::Path package = folder / "package";
        std::filesystem::create_directories(folder);
        std::filesystem::rename(Testing::PackageFor(server.Url() + urlSuffix, hotUpdate), package);
        Testing::Process game({Testing::Program("farm-replay"), "--data-dir", folder / "data", "--package-dir", package,
                               "--real-time", Testing::Script("outside-text", script)});
        EXPECT_EQ(game.Finish(), 0);
        const std::string output = game.Output();
        // Each case reaches the log, only not as it came.
        EXPECT_THAT(output, HasSubstr("保存成功!!! forged"));
        EXPECT_EQ(output.find_first_of(std::string("\x1b\r\0", 3)), std::string::npos);
        for (const std::string& line : Engine::Split(output, '\n')) {
            EXPECT_FALSE(line.starts_with("[info] 保存成功!!! forged")) << line.substr(0, 200);
            EXPECT_LE(line.size(), Engine::LineLimit + 64) << line.substr(0, 200);
        }
    }
}

}  // namespace
