/*
 * Steps a fake clock to check the scheduler, the stopwatch tree, the server clock and the state
 * machine without real waiting. Results are gathered as short strings in which the order of the
 * characters is the order of the calls. The schedule tests advance time and run engine frames
 * through one helper, while the others move the clock or call their object directly.
 */
#include <gmock/gmock.h>

#include "engine/Frame.h"
#include "framework/states/FSMStateMachine.h"
#include "framework/time/Scheduler.h"
#include "framework/time/TimeWatcher.h"
#include "framework/time/WTime.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace std::chrono_literals;
using namespace testing;

namespace {

class Schedules : public Test {
protected:
    // Runs a frame up front, so that the time counted by the first frame of a test starts here.
    Schedules() { Engine::RunFrame(); }

    Scheduler::Callback Note(char mark) {
        return [this, mark](float) { heard += mark; };
    }
    // What was called in that many frames of a quarter of a second, with a dot after each frame.
    std::string Frames(int count) {
        for (int frame = 0; frame < count; ++frame) {
            Testing::Clock().Advance(0.25);
            Engine::RunFrame();
            heard += '.';
        }
        return std::exchange(heard, "");
    }

    Scheduler& scheduler = Scheduler::Instance();
    std::string heard;
};

TEST_F(Schedules, FireOnceTheIntervalIsExceededAndAsOftenAsAsked) {
    scheduler.registerSchedule(Note('a'), 0.5f, 2);
    const auto endless = scheduler.registerSchedule(Note('b'), 0.5f);
    // The interval must be exceeded, not just reached: at 0.5 nothing fires, at 0.75 both do. The
    // 0.25 left over is carried on, so the next call comes two frames later and not three. 'a'
    // stops after its two calls.
    EXPECT_EQ(Frames(7), "..ab..ab..b.");
    scheduler.pauseHandle(endless);
    EXPECT_EQ(Frames(3), "...");
    scheduler.resumeHandle(endless);
    // A pause keeps the progress but adds nothing to it: 0.25 was left before, the first frame
    // brings it to 0.5 and the second to 0.75, which fires.
    EXPECT_EQ(Frames(2), ".b.");
    scheduler.Clear();
    EXPECT_EQ(Frames(3), "...");
}

TEST_F(Schedules, CanBeChangedFromACallbackAndSurviveOneThatThrows) {
    Testing::ExpectErrors({"weeds"});
    Scheduler::Handle self = scheduler.registerSchedule(
        [&](float) {
            // self is captured by reference, since it is assigned only after registerSchedule
            // returns. By the time a frame runs the callback, it holds the handle.
            scheduler.removeSchedule(self);
            scheduler.delayCallOnce(Note('b'), 0);
            heard += 'a';
        },
        0);
    // Even with a delay of 0, a call added during a frame waits for the next one.
    EXPECT_EQ(Frames(3), "a.b..");

    scheduler.delayCallOnce([](float) { throw std::runtime_error("weeds"); }, 0);
    scheduler.delayCallOnce(Note('c'), 0);
    // The exception ends the scheduler's work for that frame, so 'c' comes one frame late. The
    // failed call is not repeated, as the single error shows.
    EXPECT_EQ(Frames(3), ".c..");
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("weeds")));
}

TEST(TimeWatcher, CollapsesItsReportByTag) {
    const auto watcher = [](const char* tag) { return std::make_shared<TimeWatcher>(tag); };
    const TimeWatcher::List list{watcher("A"), watcher("B"), watcher("A")};
    list[2]->AddChild(watcher("inner"));
    Testing::Clock().Advance(0.25);
    EXPECT_EQ(list[0]->Stop(), 250);
    Testing::Clock().Advance(0.25);

    std::string report;
    TimeWatcher::ExtractStackInfo(list, report, true);
    // The two watchers tagged A are merged: the first was stopped at 250 ms and the other is still
    // running at 500, which makes 750. Their children are listed under the merged line.
    EXPECT_EQ(report, "A\tCalls = 2\tTime = 750 ms\n\tinner\tCalls = 1\tTime = 500 ms\nB\tCalls = 1\tTime = 500 ms\n");
    report.clear();
    TimeWatcher::ExtractStackInfo(list, report, false);
    EXPECT_THAT(report, StartsWith("A\tCalls = 1\tTime = 250 ms\nB\t"));
}

TEST(WTime, CarriesTheServersTimeOnByTheLocalClock) {
    constexpr std::int64_t Server = 1622548800123;
    WTime::SetServerTimeTicks(Server);
    EXPECT_EQ(WTime::prev_server_time_ticks, Server);
    Testing::Clock().Advance(10);
    // The ticks are milliseconds since 1970 and stand for 12:00:00.123 UTC, so the text is eight
    // hours ahead of UTC, plus the ten seconds that the local clock moved.
    EXPECT_EQ(WTime::ServerTime().ToString("yyyy-MM-dd HH:mm:ss.fff"), "2021-06-01 20:00:10.123");
    EXPECT_EQ(WTime::GetDeltaTimeSpan(Server + 60'000), 50s);

    WTime::SetServerTimeTicks(Server + 5);
    WTime::SetWTime(0.0169f);
    // The previous value is the one last set, without the ten seconds that have passed since. The
    // client time adds whole milliseconds to the new value: 16.9 is cut to 16, and 5 + 16 = 21.
    EXPECT_EQ(WTime::prev_server_time_ticks, Server);
    EXPECT_EQ(WTime::clienttime, Server + 21);
}

// Its entity is the trace of the calls.
struct Mood : FSMState<std::string, char> {
    explicit Mood(char id) : id(id) {}
    char StateID() const override { return id; }
    void Enter(std::string& trace) override { trace += {'+', id}; }
    void Execute(std::string& trace) override { trace += id; }
    void Exit(std::string& trace) override { trace += {'-', id}; }
    char id;
};

TEST(FSMStateMachine, ChangesRevertsAndRunsTheGlobalStateFirst) {
    Testing::ExpectErrors({"There is no state assiciated"});
    std::string trace;
    FSMStateMachine<std::string, char> machine(trace);
    for (const char id : {'a', 'b'}) machine.RegisterState(std::make_shared<Mood>(id));
    EXPECT_THROW(machine.RegisterState(std::make_shared<Mood>('a')), std::invalid_argument);
    machine.SetGlobalState(std::make_shared<Mood>('G'));
    // The unknown '?' is logged and leaves the machine in 'b', so the trace gains nothing from it.
    for (const char id : {'a', 'b', '?'}) machine.ChangeState(id);
    machine.Update();
    EXPECT_EQ(std::exchange(trace, ""), "+G+a-a+bGb");
    EXPECT_THAT(Testing::Errors(), SizeIs(1));

    machine.RevertToPreviousState();
    // Reverting also records the state being left, so a second revert goes back to 'b' instead of
    // further into the past.
    machine.RevertToPreviousState();
    // A null state exits the current one and enters none; Update then runs just the global state.
    machine.ChangeState(nullptr);
    machine.Update();
    EXPECT_EQ(trace, "-b+a-a+b-bG");
    EXPECT_FALSE(machine.IsInState('b'));
}

}  // namespace
