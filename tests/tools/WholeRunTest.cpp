// One run of farm-replay with everything on, against the stand-in game server, resource server and CDN in this
// process: the start-up update, the login and the record check, some play, a pause that saves and uploads, and the
// quit; then a start again with the update in place.
#include <gmock/gmock.h>

#include "engine/base/Strings.h"
#include "save/server/eServerCmdId.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Releases.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsSupersetOf;
using testing::Not;

namespace {

constexpr char AtTheMenu[] = "wait-for UI_Menu\nwait-gone UI_StartLoading\nwait 1.2\n";
std::string AdviceIs(std::string_view text) { return fmt::format("expect-text Advice {}\n", text); }

// Sows two seeds, harvests them with a swipe and is paid; the advice and the power cap are the update's.
const std::string Played = AtTheMenu + AdviceIs(NewTip) + R"(expect-text PowerText 体力:45/45
expect-text Txt_MoneyNum 467
tap Cell#42
wait-for UI_BackPack
wait 0.5
drag Seed_CABBAGE Cell#3 Cell#2
drag Seed_TOMATO Cell#5
tap UI_BackPack/Btn_Return
wait-gone UI_BackPack
wait 5
drag Cell#2 Cell#5
wait-for UI_ColletionTip
wait 0.8
tap Btn_Confirm
wait-gone UI_ColletionTip
wait 2
expect-text Txt_MoneyNum 515
# An upload waits 10 s after the last; the pause saves and sends the record.
wait 11
pause
wait 1
resume
wait 1
quit
)";

TEST(WholeRun, UpdatesLogsInPlaysUploadsOnThePauseAndQuits) {
    GameServer server;
    const Path cdn = ScratchDir() / "cdn";
    server.ServeFiles(cdn);
    server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = server.CdnUrl()});
    const Path release = BuildRelease(ChangeTipAndPower);
    const Path pack = Publish(server, release, cdn, 2);
    EXPECT_THAT(ChangedEntries(pack), IsSupersetOf({"data/Table/general.bytes", "AssetBundles/ui_ui_menu.abundle"}));

    const Path package = PackageFor(server.Url(), true);
    const Path data = ScratchDir() / "data";
    // Real time, so that the record check has answered before the pause.
    const std::vector<std::string> options{"--package-dir", package, "--real-time"};
    std::string log;
    ASSERT_EQ(Replay(data, Script("whole", Played), options, &log), 0);

    // The update asked where to look and what is latest, and fetched the header and the changed entries alone.
    EXPECT_EQ(server.Requests(eServerCmdId::requestResServerInfo).size(), 1u);
    EXPECT_THAT(server.ResListQueries(), ElementsAre(HasSubstr("version=0")));
    EXPECT_EQ(BytesFetchedPastHeader(server.FileRanges(), pack), ChangedBytes(pack));
    ExpectInstalled(release, data / "http_res", package);

    // Logged in, checked the cloud record, and sent the one from the pause.
    EXPECT_THAT(log, HasSubstr("slient login success standin-visitor-0001"));
    EXPECT_EQ(server.Requests(eServerCmdId::baseRecord).size(), 1u);
    ASSERT_EQ(server.Requests(eServerCmdId::saveGameRecord).size(), 1u);
    EXPECT_LT(log.find(R"({"cmdId":1,)"), log.find("退出游戏"));
    const Json record = server.RecordJson("standin-visitor-0001");
    EXPECT_EQ(record["power"], 45);
    EXPECT_EQ(record["maxPower"], 45);

    // A restart finds resource version 2 in place and fetches nothing.
    const auto ranges = server.FileRanges().size();
    ASSERT_EQ(Replay(data, Script("again", AtTheMenu + AdviceIs(NewTip) + "quit\n"), options, &log), 0);
    EXPECT_EQ(server.FileRanges().size(), ranges);
    EXPECT_THAT(server.ResListQueries(), ElementsAre(HasSubstr("version=0"), HasSubstr("version=2")));
    ExpectInstalled(release, data / "http_res", package);

    for (const std::string& line : Split(log, '\n')) EXPECT_THAT(line, Not(HasSubstr("[error]")));
}

}  // namespace
