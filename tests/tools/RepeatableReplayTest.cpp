// One script that farm-replay plays again and again, a few copies at a time so that they compete for the processors:
// since its frames do not follow the machine's speed, every run sees the same.
#include <gmock/gmock.h>

#include <map>
#include <memory>
#include <set>

#include "engine/base/Json.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;

namespace {

constexpr int Runs = 20;
constexpr int AtOnce = 3;

// The bubble over the hen house bobs by a few pixels; a tap just inside its top takes the eggs or misses them by a
// frame. The pause leaves reminders whose texts are drawn at random.
std::string Played(const Path& shots) {
    return fmt::format(R"(wait-for UI_Menu
wait-gone UI_StartLoading
wait 1.2
screenshot {0}/settled.png
tap @0.78,0.8553
wait 1
screenshot {0}/tapped.png
pause
wait 1
)",
                       shots.string());
}

// By what was looked at.
using Seen = std::map<std::string, std::string>;

Seen WhatItSaw(const Path& run) {
    Seen seen;
    for (const char* shot : {"settled.png", "tapped.png"}) {
        seen[shot] = AsText(ReadFile(run / shot).value_or(Bytes()));
    }
    for (const Json& reminder : ParseJson(ReadTextFile(run / "data" / "notifications.json").value_or("[]"))) {
        seen["reminders"] += reminder.value("text", "") + "\n";
    }
    return seen;
}

TEST(Replays, SeeTheSameFramesAndResultsInEveryRunOnABusyMachine) {
    std::vector<Seen> runs;
    for (int first = 0; first < Runs; first += AtOnce) {
        std::vector<std::pair<Path, std::unique_ptr<Process>>> playing;
        for (int run = first; run < std::min(first + AtOnce, Runs); ++run) {
            const Path folder = ScratchDir() / fmt::format("run-{}", run);
            std::filesystem::create_directories(folder);
            const Path script = Script(fmt::format("run-{}", run), Played(folder));
            playing.emplace_back(folder, std::make_unique<Process>(std::vector<std::string>{
                                             Program("farm-replay"), "--data-dir", folder / "data", script}));
        }
        for (auto& [folder, replay] : playing) {
            ASSERT_EQ(replay->Finish(), 0) << replay->Output();
            runs.push_back(WhatItSaw(folder));
        }
    }

    ASSERT_FALSE(runs.front()["settled.png"].empty());
    EXPECT_THAT(runs.front()["reminders"], testing::Not(testing::IsEmpty()));
    for (const auto& [looked, first] : runs.front()) {
        std::set<std::string> different;
        for (Seen& run : runs) different.insert(run[looked]);
        EXPECT_EQ(different.size(), 1u) << looked << " takes " << different.size() << " forms in " << Runs << " runs";
    }
}

}  // namespace
