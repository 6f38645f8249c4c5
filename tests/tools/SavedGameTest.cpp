// The save and the cloud record across real runs of farm-replay, each a process of its own that quits or is killed,
// against the stand-in game server in this process.
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <gmock/gmock.h>

#include <csignal>
#include <ctime>
#include <random>
#include <thread>

#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "save/record/RecordDataTools.h"
#include "support/GameServer.h"
#include "support/Harness.h"
#include "support/Process.h"
#include "support/Replays.h"

using namespace Engine;
using namespace Testing;
using testing::HasSubstr;
using testing::Not;

namespace {

constexpr char SaveFile[] = "File/Qhf0e3O10m2Gvw26.json";
constexpr char Visitor[] = "standin-visitor-0001";

// The hub, once the loading screen has gone; the power caption is row 5 of the text table.
constexpr char AtTheHub[] = "wait-for SearchBtn\nwait-gone UI_StartLoading\nwait 1\n";
std::string PowerIs(int power) { return fmt::format("expect-text PowerText 体力:{}/30\n", power); }

// What `base64 -d | gunzip` makes of the file, as any player could check it. Empty when either fails.
std::string Decoded(const Path& file) {
    const Path decoded = ScratchDir() / "decoded";
    const std::string command =
        fmt::format("base64 -d '{}' | gunzip >'{}' 2>/dev/null", file.string(), decoded.string());
    return std::system(command.c_str()) == 0 ? ReadTextFile(decoded).value_or("") : "";
}

// The temporary files that writes of `file` have begun beside it and not yet renamed over it.
std::vector<Path> HalfWritten(const Path& file) {
    std::vector<Path> found;
    const std::string prefix = file.filename().string() + ".";
    for (const std::string& name : ListFiles(file.parent_path())) {
        if (name.starts_with(prefix) && name.ends_with(".tmp")) found.push_back(file.parent_path() / name);
    }
    return found;
}

int Saves(const Process& replay) {
    return int(std::ranges::count_if(Split(replay.Output(), '\n'), [](const std::string& line) {
        return line.find("保存成功!!!") != std::string::npos;
    }));
}

TEST(SavedGame, PowerSpentOnASearchIsStillSpentAfterARestart) {
    const Path data = ScratchDir() / "data";
    ASSERT_EQ(Replay(data, Script("spend", std::string(AtTheHub) + PowerIs(30) + "tap SearchBtn\ntap SearchBtn\n" +
                                               PowerIs(28))),
              0);
    EXPECT_THAT(Decoded(data / SaveFile), HasSubstr(R"("power":28,"maxPower":30,"Version":4000})"));
    ASSERT_EQ(Replay(data, Script("restart", std::string(AtTheHub) + PowerIs(28))), 0);
}

// The first folder logs in, plays and uploads on the pause; a second one, on a device of its own with the same
// visitor account, is asked which record to keep and takes the cloud's.
TEST(SavedGame, ASecondFolderTakesTheCloudsRecordOverThroughTheConflictBox) {
    GameServer server;
    const Path package = PackageFor(server.Url());
    const std::vector<std::string> options{"--package-dir", package, "--real-time"};
    std::string log;

    // Real time, so that the record check has answered before the pause; an upload waits 10 s after the last.
    std::string played;
    const Path first = ScratchDir() / "first";
    ASSERT_EQ(Replay(first,
                     Script("play", std::string(AtTheHub) + "tap SearchBtn\ntap SearchBtn\ntap SearchBtn\n" +
                                        PowerIs(27) + "wait 11\npause\nwait 1\nresume\nwait 1\nquit\n"),
                     options, &played),
              0);
    // Sent on the pause, not on the quit.
    EXPECT_LT(played.find(R"({"cmdId":1,)"), played.find("退出游戏"));
    log += played;
    ASSERT_EQ(server.Requests(eServerCmdId::baseRecord).size(), 1u);
    ASSERT_TRUE(server.FindRecord(Visitor));
    EXPECT_EQ(server.RecordJson(Visitor)["power"], 27);

    const Path second = ScratchDir() / "second";
    ASSERT_EQ(Replay(second,
                     Script("take", std::string(AtTheHub) + PowerIs(30) +
                                        "wait-for UI_TwiceConfirm\nexpect-text title_Text 存档冲突\nwait 1\n"
                                        "tap button_confirm\nwait-for UI_StartLoading\n" +
                                        AtTheHub + PowerIs(27)),
                     options, &log),
              0);
    EXPECT_THAT(Decoded(second / SaveFile), HasSubstr(R"("power":27,)"));
    EXPECT_EQ(server.Requests(eServerCmdId::getGameRecord).size(), 1u);
    // The second folder's fresh record never went up.
    for (const Json& upload : server.Requests(eServerCmdId::saveGameRecord)) {
        EXPECT_THAT(RecordDataTools::DecompressData(upload.at("data").get<std::string>()).value_or(""),
                    HasSubstr(R"("power":27,)"));
    }

    // A restart of the first folder finds its own record the newest and asks nothing.
    ASSERT_EQ(
        Replay(first, Script("again", std::string(AtTheHub) + "wait 2\nwait-gone UI_TwiceConfirm\n" + PowerIs(27)),
               options, &log),
        0);
    EXPECT_EQ(server.Requests(eServerCmdId::getGameRecord).size(), 1u);

    // The publisher's token stayed out of the log.
    ASSERT_THAT(log, HasSubstr("slient login success " + std::string(Visitor)));
    EXPECT_THAT(log, Not(HasSubstr("standin-token")));
    EXPECT_THAT(log, Not(HasSubstr(GameServer::PassCode)));
}

// Two devices on one account whose clocks are 25 hours apart, as in zones at either end of the day: the first uploads
// stamps from a day ahead. Each device takes the other's newer record once when asked, and neither overwrites it
// unasked.
TEST(SavedGame, TwoDevicesWhoseClocksAreADayApartTakeEachOthersNewerRecordOnce) {
    GameServer server;
    const Path package = PackageFor(server.Url());
    const Path ahead = ScratchDir() / "ahead";
    const Path behind = ScratchDir() / "behind";
    // Real time, so that the record check has answered before the pause; an upload waits 10 s after the last.
    const auto play = [&](const Path& data, const std::string& name, const std::string& text) {
        const std::string zone = data == ahead ? "TZ=AHD-14" : "TZ=BHD+11";
        Process replay({"env", zone, Program("farm-replay"), "--data-dir", data, "--package-dir", package,
                        "--real-time", Script(name, text)});
        EXPECT_EQ(replay.Finish(), 0) << name;
        return replay.Output();
    };
    const std::string upload = "wait 11\npause\nwait 1\nresume\nwait 1\nquit\n";
    const std::string takeTheClouds =
        "wait-for UI_TwiceConfirm\nexpect-text title_Text 存档冲突\nwait 1\n"
        "tap button_confirm\nwait-for UI_StartLoading\n";
    const std::string asksNothing = "wait 2\nwait-gone UI_TwiceConfirm\n";
    const auto checkedNewest = [](const std::string& output) {
        return output.find("本地存档为最新") != std::string::npos;
    };

    play(ahead, "first",
         std::string(AtTheHub) + "tap SearchBtn\ntap SearchBtn\ntap SearchBtn\n" + PowerIs(27) + upload);
    ASSERT_EQ(server.RecordJson(Visitor)["power"], 27);

    // Neither after the reload nor at the next start is the taken record offered again.
    EXPECT_TRUE(checkedNewest(
        play(behind, "take", std::string(AtTheHub) + takeTheClouds + AtTheHub + PowerIs(27) + asksNothing)));
    EXPECT_TRUE(checkedNewest(
        play(behind, "play", std::string(AtTheHub) + asksNothing + "tap SearchBtn\n" + PowerIs(26) + upload)));
    ASSERT_EQ(server.RecordJson(Visitor)["power"], 26);

    // The device ahead is asked, rather than overwriting the newer record with its own.
    EXPECT_TRUE(checkedNewest(
        play(ahead, "again", std::string(AtTheHub) + takeTheClouds + AtTheHub + PowerIs(26) + asksNothing + upload)));
    EXPECT_EQ(server.RecordJson(Visitor)["power"], 26);
    EXPECT_EQ(server.Requests(eServerCmdId::getGameRecord).size(), 2u);
}

// A cloud record that packs a list of 30 million zeros into a reply of 100 KB: the game gives it up as broken without
// the memory that the list would take, and keeps the local record.
TEST(SavedGame, ACloudRecordBeyondWhatASaveHoldsIsGivenUpAtTheUsualCost) {
    ExpectErrors({"服务器存档解析出错  more data than allowed"});
    GameServer server;
    const Path package = PackageFor(server.Url());
    {
        std::string zeros = "[";
        for (int i = 0; i < 30'000'000; ++i) zeros += "0,";
        zeros.back() = ']';
        server.PutRecord(Visitor, R"({"power":27,"x":)" + zeros + "}", std::time(nullptr) - 1000);
    }
    ASSERT_LT(server.FindRecord(Visitor)->data.size(), 100'000u);
    const std::vector<std::string> options{"--package-dir", package, "--real-time"};
    // A started program counts the memory of this one as its own until it has begun, so the list is gone by then.
    const auto play = [&](const Path& data, const Path& script) {
        std::vector<std::string> words{Program("farm-replay"), "--data-dir", data};
        words.insert(words.end(), options.begin(), options.end());
        words.push_back(script);
        Process game(words);
        EXPECT_EQ(game.Finish(), 0) << game.Output();
        return std::pair(game.PeakMegabytes(), game.Output());
    };

    // The same start, up to the question whether to take the cloud's record.
    const std::int64_t usual =
        play(ScratchDir() / "usual", Script("usual", std::string(AtTheHub) + "wait-for UI_TwiceConfirm\n")).first;
    const auto [peak, log] = play(ScratchDir() / "data", Script("take", std::string(AtTheHub) + PowerIs(30) +
                                                                            "wait-for UI_TwiceConfirm\nwait 1\n"
                                                                            "tap button_confirm\nwait 3\n" +
                                                                            PowerIs(30)));
    EXPECT_THAT(log, HasSubstr("服务器存档解析出错"));
    EXPECT_THAT(log, HasSubstr("服务器存档已损坏"));
    EXPECT_LT(peak, usual + 40);
    EXPECT_EQ(server.Requests(eServerCmdId::getGameRecord).size(), 1u);
}

// Preferences within their bound that the writer would put back at three times the length, past the bound: they are
// set aside at the start, and the account of the login that follows is kept in their place.
TEST(SavedGame, PreferencesThatCouldNotBeWrittenBackAreSetAsideAndTheLoginIsKept) {
    ExpectErrors({"preferences.json would take too much room when written again and was set aside"});
    GameServer server;
    const std::vector<std::string> options{"--package-dir", PackageFor(server.Url()), "--real-time"};
    const Path data = ScratchDir() / "data";
    std::string numbers = R"({"QualityLevel":3,"x":[1e9)";
    for (int i = 1; i < 65'000; ++i) numbers += ",1e9";
    numbers += "]}";
    ASSERT_LT(numbers.size(), 256u << 10);
    WriteFileAtomically(data / "preferences.json", numbers);

    std::string log;
    ASSERT_EQ(Replay(data, Script("login", AtTheHub), options, &log), 0);
    EXPECT_THAT(log, HasSubstr("slient login success " + std::string(Visitor)));
    EXPECT_EQ(ReadTextFile(data / "preferences.json.damaged"), numbers);
    const Json kept = ParseJson(ReadTextFile(data / "preferences.json").value_or(""));
    EXPECT_EQ(kept.value("openId", ""), Visitor);
    EXPECT_NE(kept.value("dirtyRecord", "-1"), "-1");

    // The next start is clean.
    log.clear();
    ASSERT_EQ(Replay(data, Script("again", AtTheHub), options, &log), 0);
    EXPECT_THAT(log, Not(HasSubstr("[error]")));
}

// Each run pauses over and over, with a save at each, and is killed at a random moment once it is at it: every other
// run just after it has begun to write a record. The next start clears away what the killed writes left.
TEST(SavedGame, AKillDuringASaveLeavesTheOldRecordOrTheNewOne) {
    std::string text = AtTheHub;
    // A pause saves 2 s after a resume at the earliest, and an unforced save comes at most every 5 s.
    for (int i = 0; i < 400; ++i)
        text += std::string(i % 4 ? "" : "tap SearchBtn\n") + "wait 2.5\npause\nwait 6\nresume\n";
    const Path script = Script("saves", text);
    const Path data = ScratchDir() / "data";
    const Path file = data / SaveFile;
    const auto sleep = [](int microseconds) { std::this_thread::sleep_for(std::chrono::microseconds(microseconds)); };

    std::mt19937 random(7);
    // Every temporary in the folder, of whichever file.
    const auto temporaries = [&] {
        std::vector<std::string> names = ListFiles(data);
        std::erase_if(names, [](const std::string& name) { return !name.ends_with(".tmp"); });
        return names;
    };
    int duringAWrite = 0;
    std::size_t left = 0;
    int power = 30;
    for (int run = 0; run < 40; ++run) {
        SCOPED_TRACE(run);
        const auto killedWrites = temporaries();
        left += killedWrites.size();
        Process replay({Program("farm-replay"), "--data-dir", data, script});
        // Past the start, which saves too.
        ASSERT_TRUE(Eventually([&] { return Saves(replay) >= 2; }));
        for (const auto& name : killedWrites) EXPECT_FALSE(std::filesystem::exists(data / name)) << name;
        if (run % 2) {
            // Any write into the save's folder.
            const int watch = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
            inotify_add_watch(watch, file.parent_path().c_str(), IN_CREATE | IN_MODIFY);
            pollfd written{watch, POLLIN, 0};
            EXPECT_EQ(poll(&written, 1, 10'000), 1);
            close(watch);
            sleep(std::uniform_int_distribution(0, 50)(random));
        } else {
            sleep(std::uniform_int_distribution(0, 50'000)(random));
        }
        ASSERT_EQ(replay.Finish(SIGKILL), -1);
        duringAWrite += !HalfWritten(file).empty();

        const auto record = TryParseJson(Decoded(file));
        ASSERT_TRUE(record && record->is_object());
        ASSERT_EQ(record->value("Version", 0), 4000);
        // A fresh record would have the full power again.
        EXPECT_LE(record->value("power", -1), power);
        power = record->value("power", -1);
        EXPECT_FALSE(std::filesystem::exists(file.string() + ".bad"));
        EXPECT_TRUE(TryParseJson(ReadTextFile(data / "preferences.json").value_or("")).has_value());
    }
    // Kills struck while a record was half written, and the runs went on from each other's saves.
    EXPECT_GT(duringAWrite, 0);
    EXPECT_GT(left, 0u);
    EXPECT_LT(power, 20);
    ASSERT_EQ(Replay(data, Script("last", std::string(AtTheHub) + "quit\n")), 0);
    EXPECT_THAT(temporaries(), testing::IsEmpty());
}

}  // namespace
