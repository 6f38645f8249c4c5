/*
 * Checks the engine's foundations through their public calls: delegates and events, formatting and
 * parsing, text encodings, file writes, local time, rotations, background jobs and quitting on a
 * signal. Many cases are tables of calls beside their literal results. The overlapping writes run
 * against a reader on the test's own thread, and the quit test starts a registered child run as a
 * process, waits for its log line and then signals it. The job test stops the workers halfway, so
 * what needs a worker comes first there.
 */
#include <gmock/gmock.h>

#include "engine/base/Background.h"
#include "engine/base/Delegate.h"
#include "engine/base/Files.h"
#include "engine/base/Format.h"
#include "engine/base/Log.h"
#include "engine/base/Math.h"
#include "engine/host/Host.h"
#include "support/Harness.h"
#include "support/Process.h"

#include <atomic>
#include <csignal>
#include <thread>

using namespace Engine;
using testing::ElementsAre;

namespace {

// The values leave gaps, so that a number cannot pass for a position: "5" reads as Corn, and
// Crop(9), which has no name, is written as 9.
enum class Crop { Cabbage = 2, Corn = 5 };
NAME_ENUM(Crop, Cabbage, Corn)

struct Counter {
    int count = 0;
    void Up() { ++count; }
    void Down() { --count; }
};

TEST(Delegate, ComparesByTargetAndFunction) {
    Counter a, b;
    EXPECT_TRUE(Action(&a, &Counter::Up) == Action(&a, &Counter::Up));
    EXPECT_FALSE(Action(&a, &Counter::Up) == Action(&b, &Counter::Up));
    EXPECT_FALSE(Action(&a, &Counter::Up) == Action(&a, &Counter::Down));
    EXPECT_TRUE(Action(&Testing::ClearLog) == Action(&Testing::ClearLog));

    // An Action made from a lambda equals its copies, but not a second Action made from the same
    // lambda. Whoever wants to remove such a handler later has to keep the Action.
    const auto lambda = [] {};
    const Action first = lambda;
    EXPECT_TRUE(first == Action(first));
    EXPECT_FALSE(first == Action(lambda));
}

TEST(Event, MayChangeWhileItIsRaised) {
    // Held by pointer so that a handler can destroy the event during the raise. The first handler
    // removes 2 before its turn and adds 4; 3 still runs and destroys the event, and 4 is never
    // called. The unlisten() afterwards has to cope with an event that is gone.
    auto event = std::make_unique<Event<>>();
    std::vector<int> calls;
    const Action removed = [&] { calls.push_back(2); };
    event->Add([&] {
        calls.push_back(1);
        event->Remove(removed);
        event->Add([&] { calls.push_back(4); });
    });
    event->Add(removed);
    const Action unlisten = event->Listen([&] {
        calls.push_back(3);
        event.reset();
    });

    (*event)();
    unlisten();
    EXPECT_THAT(calls, ElementsAre(1, 3));
}

TEST(Event, ListenUndoesOnlyItsOwnSubscription) {
    Event<> event;
    Counter counter;
    const Action unlisten = event.Listen({&counter, &Counter::Up});
    // Compares equal to the first subscription. The second unlisten() must do nothing: if it took
    // this one as well, count would be 0.
    event.Listen({&counter, &Counter::Up});
    unlisten();
    unlisten();
    event();
    EXPECT_EQ(counter.count, 1);
}

TEST(Format, WritesEachKindOfArgument) {
    // Halves round away from zero on the decimal digits as written: 2.5 gives 3, and 1.005 gives
    // 1.01 though its binary value lies just below. A negative that rounds to nothing loses its
    // sign, as -0.04 does in F1.
    const std::pair<std::string, const char*> cases[] = {
        {Format("{1}-{0} {{x}}", "a", 2), "2-a {x}"},
        {Format("{0} {1} {2}", true, Crop::Corn, Crop(9)), "True Corn 9"},
        {Format("{0} {1}", 0.1f, 3.0), "0.1 3"},
        {Format("{0:00}:{1:D3}", 5, -7), "05:-007"},
        {Format("{0:0} {1:0.00} {2:F1}", 2.5, 1.005, -0.04), "3 1.01 0.0"},
        {Format("{0:0.##} {1:0.##}", 2.5, 9.999), "2.5 10"},
        {Format("{0:P0} {1:P0}", 0.05f, 0.995), "5% 100%"},
        {Format("{0:N0} {1:X2} {1:x4}", 1234567, 11), "1,234,567 0B 000b"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
    for (const char* bad : {"{", "}", "{1}", "{a}", "{0:Q}"}) EXPECT_THROW(Format(bad, 1), FormatError) << bad;
}

TEST(Parse, TakesOnlyAWholeValueInRange) {
    EXPECT_EQ(TryParse<int>(" +12\t"), 12);
    EXPECT_EQ(TryParse<float>("-1.5e2"), -150);
    EXPECT_EQ(TryParse<bool>("TRUE"), true);
    EXPECT_EQ(TryParseEnum<Crop>("Cabbage"), Crop::Cabbage);
    EXPECT_EQ(TryParseEnum<Crop>("5"), Crop::Corn);
    EXPECT_FALSE(TryParseEnum<Crop>("corn"));
    for (const char* bad : {"", "1x", "1.5", "+-1", "3000000000"}) EXPECT_FALSE(TryParse<int>(bad)) << bad;
    for (const char* bad : {"nan", "inf", "1,5"}) EXPECT_FALSE(TryParse<double>(bad)) << bad;
}

TEST(Strings, HandleTextBeyondAscii) {
    EXPECT_EQ(Trim("\u3000 农 场\u00A0\n"), "农 场");
    EXPECT_EQ(ToUtf16("aé农🌽"), u"aé农🌽");
    EXPECT_EQ(FromUtf16(u"aé农🌽"), "aé农🌽");
    // A broken sequence becomes one U+FFFD as a whole: E5 86 lacks its third byte, the '!' after
    // it survives, and C0 80 is an overlong form of zero.
    EXPECT_EQ(ToUtf16("\xE5\x86!\xC0\x80"), u"\uFFFD!\uFFFD");
}

TEST(Files, AFailedWriteKeepsTheOldFileAndLeavesNothingBeside) {
    const Path path = Testing::ScratchDir() / "new/save";
    WriteFileAtomically(path, "old");
    {
        const Testing::FullDisk full;
        EXPECT_THAT([&] { WriteFileAtomically(path, "new"); },
                    testing::ThrowsMessage<FileError>(testing::HasSubstr("cannot write " + path.string())));
    }
    EXPECT_EQ(ReadTextFile(path), "old");
    EXPECT_THAT(ListFiles(path.parent_path()), ElementsAre("save"));
}

// Two threads here stand for two as well as for two copies of the game: each write lands whole or not at all, and
// none takes away or publishes the other's.
TEST(Files, OverlappingWritesOfOneFileNeitherFailNorMix) {
    const Path path = Testing::ScratchDir() / "shared/file";
    const std::size_t size = 256 * 1024;
    WriteFileAtomically(path, std::string(size, '-'));

    std::atomic<int> failures = 0;
    std::atomic<int> running = 2;
    const auto writeOver = [&](char fill) {
        const std::string content(size, fill);
        for (int i = 0; i < 100; ++i) {
            try {
                WriteFileAtomically(path, content, Durability::Cached);
            } catch (const FileError&) {
                ++failures;
            }
        }
        --running;
    };
    std::jthread first(writeOver, 'a'), second(writeOver, 'b');
    int torn = 0;
    while (running > 0) {
        const auto content = ReadFile(path);
        // A missing file counts as torn too, since no fill matches empty content. The '-' file
        // written before the threads start gives the first reads something whole to find.
        const auto whole = [&](char fill) { return content && *content == Bytes(size, std::uint8_t(fill)); };
        torn += !whole('-') && !whole('a') && !whole('b');
    }
    first.join();
    second.join();
    EXPECT_EQ(failures, 0);
    EXPECT_EQ(torn, 0);
    EXPECT_THAT(ListFiles(path.parent_path()), ElementsAre("file"));
}

TEST(Files, OutsidePathsCannotLeaveTheRoot) {
    EXPECT_EQ(JoinInside("/root", "a/..b"), "/root/a/..b");
    for (const char* bad : {"", "/etc/x", "../x", "a/../../x", "a\nb"}) EXPECT_FALSE(JoinInside("/root", bad)) << bad;
}

// Berlin is at UTC+2 in summer and UTC+1 in winter. In October 2:30 happens twice and UtcAt takes
// the earlier, 0:30 UTC; in March it does not happen and is read with the winter offset, as 1:30
// UTC. The way back need not match: 1:30 UTC in October is shown as 2:30 as well.
TEST(Clock, FindsTheMomentThatALocalTimeNamesAcrossTheChangesOfTheClock) {
    using namespace std::chrono;
    setenv("TZ", "Europe/Berlin", 1);
    tzset();
    const auto local = [](year_month_day date, minutes time) { return LocalTime(local_days(date) + time); };
    const auto utc = [](year_month_day date, minutes time) { return UtcTime(sys_days(date) + time); };
    const struct {
        LocalTime local;
        UtcTime moment;
    } cases[] = {
        {local(2026y / 10 / 25, 11h + 45min), utc(2026y / 10 / 25, 10h + 45min)},
        // Shown twice as the clocks go back, and skipped as they go forward.
        {local(2026y / 10 / 25, 2h + 30min), utc(2026y / 10 / 25, 30min)},
        {local(2026y / 3 / 29, 2h + 30min), utc(2026y / 3 / 29, 1h + 30min)},
        {local(2026y / 7 / 1, 0min), utc(2026y / 6 / 30, 22h)},
    };
    for (const auto& [time, moment] : cases) EXPECT_EQ(Clock::UtcAt(time), moment);
    EXPECT_EQ(Clock::LocalAt(utc(2026y / 10 / 25, 1h + 30min)), local(2026y / 10 / 25, 2h + 30min));
}

TEST(Math, EulerAnglesReadBackWithinOneTurn) {
    const Vec3 angles = ToEuler(FromEuler({20, -30, -10}));
    EXPECT_LT(glm::distance(angles, Vec3(20, 330, 350)), 1e-3f);
    EXPECT_EQ(ToEuler(NoRotation), Vec3(0));
}

TEST(Background, AJobRunsOnAWorkerOrOnTheThreadThatWaitsForIt) {
    const auto here = std::this_thread::get_id();
    // IsReady() is polled before Get() is called, since an early Get() could run the job on this
    // thread and the comparison below would fail.
    Later<std::thread::id> aside([] { return std::this_thread::get_id(); });
    while (!aside.IsReady()) std::this_thread::yield();
    EXPECT_NE(aside.Get(), here);

    Later<int> failing([]() -> int { throw std::runtime_error("damaged"); });
    EXPECT_THROW(failing.Get(), std::runtime_error);

    // Without workers a job waits for its first Get.
    Background::Stop();
    int runs = 0;
    Later<std::thread::id> left([&runs] {
        ++runs;
        return std::this_thread::get_id();
    });
    EXPECT_FALSE(left.IsReady());
    EXPECT_EQ(left.Get(), here);
    EXPECT_EQ(left.Get(), here);
    EXPECT_EQ(runs, 1);
}

// Waits for a job that never returns, as the game would for a picture whose decoding did not end.
const Testing::ChildRun waitingForAnEndlessJob("QuitSignal.WaitingForAnEndlessJob", [](const auto&) {
    Host::QuitOnSignals();
    Later<int> endless([]() -> int {
        while (true) std::this_thread::sleep_for(std::chrono::hours(1));
    });
    // Logged after the signal handling is set up, because the parent sends SIGTERM once it has
    // read this word.
    WriteLog(LogType::Info, "waiting");
    return endless.Get();
});

TEST(QuitSignal, EndsTheProgramWithinASecondWhateverAJobDoes) {
    Testing::ExpectErrors({"did not shut down within a second of the signal to quit"});
    Testing::Process child(waitingForAnEndlessJob.Command());
    ASSERT_TRUE(Testing::Eventually([&] { return child.Output().find("waiting") != std::string::npos; }));
    const auto signalled = std::chrono::steady_clock::now();
    EXPECT_EQ(child.Finish(SIGTERM), EXIT_FAILURE);
    EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1));
    EXPECT_THAT(child.Output(), testing::HasSubstr("[error] The game did not shut down within a second"));
}

}  // namespace
