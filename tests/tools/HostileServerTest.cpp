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

}  // namespace
