// The farm's waits across a change of the wall clock under the running game: farm-replay sets its clock as a player
// might, or the zone's own change comes while a crop grows.
#include <gmock/gmock.h>

#include <cstdlib>

#include "engine/base/Strings.h"
#include "support/Harness.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;

namespace {

// From `start`, sows cabbages on two cells and collects the eggs, which starts the hens laying again in 15 s; `change`
// comes just after. The cabbages ripen 5 s after sowing and the house button comes back once the hens have laid. Then
// a focus loss and, 6 s later, a pause each save.
std::string Play(std::string_view start, std::string_view change) {
    return fmt::format(R"(wait-for UI_Menu
wait-gone UI_StartLoading
wait 1.2
set-clock {}
tap Cell#42
wait-for UI_BackPack
wait 0.5
drag Seed_CABBAGE Cell#3 Cell#2
tap UI_BackPack/Btn_Return
wait-gone UI_BackPack
tap Btn_House
wait-gone Btn_House
wait-for UI_ColletionTip
wait 0.8
tap Btn_Confirm
wait-gone UI_ColletionTip
{}
wait 5
drag Cell#2 Cell#3
wait-for UI_ColletionTip
wait 0.8
expect-text Content/Count 04
tap Btn_Confirm
wait-gone UI_ColletionTip
wait-for Btn_House
focus-lost
wait 3
resume
wait 6
pause
wait 1
resume
wait 1
quit
)",
                       start, change);
}

// The saves from the first pause or focus change up to the quit, which saves anyway.
int SavesWhileInTheBackground(const std::string& log) {
    const auto lines = Split(log, '\n');
    const auto has = [](std::string_view text) {
        return [text](const std::string& line) { return line.find(text) != std::string::npos; };
    };
    const auto first = std::ranges::find_if(lines, has("【AppMgr】"));
    const auto quit = std::find_if(first, lines.end(), has("退出游戏"));
    EXPECT_NE(quit, lines.end());
    return int(std::count_if(first, quit, has("保存成功!!!")));
}

TEST(ClockChange, CropsRipenHensLayAndPausesSaveWhenTheWallClockGoesBack) {
    const struct {
        const char* what;
        const char* zone;
        const char* start;
        const char* change;
    } cases[] = {
        {"set back a day", "CST-8", "2026-06-10T12:00:00Z", "set-clock 2026-06-09T06:00:00Z"},
        // Some seconds before the clocks there go back from 03:00 to 02:00; the crop and the hens wait across it.
        {"the autumn change", "Europe/Berlin", "2026-10-25T00:59:57Z", "# The zone changes by itself."},
    };
    for (const auto& [what, zone, start, change] : cases) {
        SCOPED_TRACE(what);
        setenv("TZ", zone, 1);
        std::string log;
        const int status = Replay(ScratchDir() / what, Script("play", Play(start, change)), {}, &log);
        EXPECT_EQ(status, 0);
        if (status == 0) {
            EXPECT_EQ(SavesWhileInTheBackground(log), 2);
        }
    }
}

}  // namespace
