// The real game against a game server that answers the record check with a reply that never ends, or with one that
// comes a byte a second: the check fails in a few seconds, the game plays on, and its memory stays where it was.
#include <gmock/gmock.h>

#include "save/server/eServerCmdId.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace std::chrono_literals;
using testing::HasSubstr;

namespace {

// The record check, failed, starts its retries; meanwhile the farm answers taps.
constexpr char PlaysOn[] = R"(wait-for UI_Menu
wait-gone UI_StartLoading
wait 8
tap Cell#42
wait-for UI_BackPack
quit
)";

TEST(HostileServer, ARecordCheckThatNeverEndsFailsInSecondsWhileTheGamePlaysOn) {
    const struct {
        const char* what;
        std::function<void(httplib::Response&)> reply;
    } cases[] = {
        {"a terabyte of zeros", [](httplib::Response& reply) { Testing::StreamZeros(reply, 1'000'000'000'000); }},
        {"a byte a second", [](httplib::Response& reply) { Testing::Drip(reply, 3'600, 1s); }},
    };
    Testing::GameServer server;
    const auto package = Testing::PackageFor(server.Url());
    const auto script = Testing::Script("plays-on", PlaysOn);
    std::size_t checks = 0;
    for (const auto& [what, reply] : cases) {
        server.Answer(eServerCmdId::baseRecord, reply);
        const auto start = std::chrono::steady_clock::now();
        Testing::Process game({Testing::Program("farm-replay"), "--data-dir", Testing::ScratchDir() / what,
                               "--package-dir", package, "--real-time", script});
        EXPECT_EQ(game.Finish(), 0) << what;
        const auto seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(server.Requests(eServerCmdId::baseRecord).size(), ++checks) << what;
        EXPECT_THAT(game.Output(), HasSubstr("启动自动获取存档任务")) << what;
        EXPECT_LT(game.PeakMegabytes(), 160) << what;
        EXPECT_LT(seconds, 30) << what;
    }
}

}  // namespace
