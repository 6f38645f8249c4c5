/*
 * Runs timers against the test's clock and reads their events as one-letter marks in a string.
 * Start() creates or restarts a timer whose completion notes the first letter of its name. After()
 * moves the clock, updates the manager once and takes the marks out, so one call is one frame
 * however much time it covers.
 */
#include <gmock/gmock.h>

#include "framework/timers/TimmerManager.h"
#include "support/Harness.h"

using namespace Module::Timer;
using namespace testing;

namespace {

class Timers : public Test {
protected:
    Engine::Action Note(char mark) {
        // The mark is captured by value because the listener is called long after Note() has
        // returned.
        return [this, mark] { heard += mark; };
    }
    ITimer* Start(const std::string& id, float seconds, bool loop = false) {
        return timers.CreateOrRestartTimer(id, seconds, loop)->AddCompleteListener(Note(id.front()));
    }
    // What the listeners noted in one frame that long.
    std::string After(double seconds) {
        Testing::Clock().Advance(seconds);
        timers.DoUpdate();
        return std::exchange(heard, "");
    }

    TimmerManager timers;
    std::string heard;
};

TEST_F(Timers, CompleteOneAFrameAndComeBackUnderNewNames) {
    ITimer* first = Start("a", 5);
    Start("b", 5);
    // CreateTimer refuses a name that is in use, where CreateOrRestartTimer starts it over.
    EXPECT_EQ(timers.CreateTimer("a", 1, false), nullptr);
    EXPECT_EQ(After(4.9), "");
    EXPECT_EQ(After(0.1), "a");
    // Both timers were due at five seconds, but one update completes a single timer, so b follows
    // a frame later with no time passed.
    EXPECT_EQ(After(0), "b");
    EXPECT_EQ(After(9), "");
    EXPECT_TRUE(first->IsTiming() && first->IsComplete());

    // The finished timer's object is used again for c, and the name a is gone. A pointer kept past
    // completion may therefore come to stand for another timer.
    EXPECT_EQ(Start("c", 1), first);
    EXPECT_EQ(timers.GetTimer("a"), nullptr);
    Start("b", 2);
    EXPECT_EQ(After(1), "c");
    EXPECT_EQ(After(1), "b");
}

TEST_F(Timers, RestartFromZeroWithoutTheirOldListeners) {
    Start("a", 5)->AddUpdataListener(Note('.'));
    EXPECT_EQ(After(4), ".");
    // The restart drops the '.' listener and the four seconds already counted; otherwise this
    // timer would end one second into the next stretch.
    Start("a", 5);
    EXPECT_EQ(After(4), "");
    EXPECT_EQ(After(1), "a");
}

TEST_F(Timers, CountEachRunningStretchOnce) {
    ITimer* timer = Start("a", 4);
    After(1);
    // Continuing a timer that already runs must not count its first second twice. Two seconds of
    // four are reached at the pause, hence 0.5 below, and the 100 paused seconds add nothing.
    timer->Continue();
    After(1);
    timer->Pause();
    EXPECT_EQ(After(100), "");
    timers.PauseAll();
    EXPECT_EQ(timer->Percent(), 0.5f);
    timers.ContinueAll();
    EXPECT_EQ(After(1.5), "");
    EXPECT_EQ(After(0.5), "a");
}

TEST_F(Timers, KeepRealTimeWhenTheWallClockIsSet) {
    Start("a", 5);
    Start("b", 5);
    // Setting the wall clock a day back and then two days forward neither delays the timers nor
    // completes them; they still need their full five seconds.
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::days(1));
    EXPECT_EQ(After(4.9), "");
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() + std::chrono::days(2));
    EXPECT_EQ(After(0), "");
    EXPECT_EQ(After(0.1), "a");
    EXPECT_EQ(After(0), "b");
}

TEST_F(Timers, StayStopped) {
    ITimer* timer = Start("a", 1);
    timer->Stop(false);
    timer->Continue();
    EXPECT_FALSE(timer->IsTiming());

    // With true the stop calls the completion listeners at once, so b is noted here. StopAll()
    // silences c and d, which leaves b alone in the result.
    timers.StopTimmer(Start("b", 1), true);
    Start("c", 1);
    Start("d", 1, true);
    timers.StopAll();
    EXPECT_EQ(After(2), "b");
}

TEST_F(Timers, CanBeStartedAgainByTheirOwnListeners) {
    // The first added listener starts b in the midst of a's completion, and '!' is still heard, so
    // the round of listeners runs to its end.
    Start("a", 1)->AddCompleteListener([&] { Start("b", 1); })->AddCompleteListener(Note('!'));
    EXPECT_EQ(After(1), "a!");
    EXPECT_EQ(After(1), "b");

    // The stop itself notes the first c, and the listener starts the timer again under the same
    // name. The second c comes from that new run.
    timers.StopTimmer(Start("c", 9)->AddCompleteListener([&] { Start("c", 1); }), true);
    EXPECT_EQ(After(0), "c");
    EXPECT_EQ(After(1), "c");
}

TEST_F(Timers, LoopWithTheirListenersEvenAfterOneThrows) {
    Testing::ExpectErrors({"weeds"});
    // The exception is logged and does not end the loop: b completes in the next frame, and a
    // comes round again with its listeners.
    Start("a", 1, true)->AddCompleteListener([] { throw std::runtime_error("weeds"); });
    Start("b", 1);
    EXPECT_EQ(After(1), "a");
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("weeds")));
    EXPECT_EQ(After(0), "b");
    EXPECT_EQ(After(1), "a");
}

}  // namespace
