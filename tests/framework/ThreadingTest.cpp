/*
 * Checks the thread pool, the coroutine runner and the relays for engine callbacks. Pool tests set
 * a processor count, hand tasks to the one shared pool and wait on the results it returns.
 * Coroutine and callback tests collect letters or words in a string while the harness moves time
 * and frames, so the final text shows what ran and in which order.
 */
#include <latch>

#include <gmock/gmock.h>

#include "engine/Application.h"
#include "engine/host/HeadlessPlayer.h"
#include "framework/threading/EngineCallbackHooks.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/threading/ThreadManager.h"
#include "platform/Device.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace testing;

namespace {

// Upper bound for waiting on a task, so that one which never ends fails the test instead of
// hanging it.
constexpr int Patience = 20'000;

// Sets the processor count before asking for the pool, so that a pool created by this call already
// sees it. A count of 0 still gives one worker.
ThreadManager& PoolOf(int processors) {
    Platform::Device::Facts().processorCount = processors;
    return ThreadManager::Instance();
}

TEST(ThreadManager, PutsEveryIdleWorkerToUse) {
    ThreadManager& pool = PoolOf(3);
    for (int round = 0; round < 50; ++round) {
        // None of the three can end before all have begun.
        std::latch together(3);
        std::vector<std::shared_ptr<ITaskResult>> results;
        // The tasks hold the latch by reference, so the round must wait for all three results
        // before the latch goes out of scope. With fewer than three workers awake the latch would
        // never open and Wait() would run out.
        for (int i = 0; i < 3; ++i) results.push_back(pool.Run([&] { together.arrive_and_wait(); }));
        for (const auto& result : results) ASSERT_TRUE(result->Wait(Patience));
    }
}

TEST(ThreadManager, CompletesAndLogsFailingTasksAndGoesOn) {
    Testing::ExpectErrors({"blight", "a task threw something that is no exception"});
    ThreadManager& pool = PoolOf(0);
    EXPECT_EQ(pool.GetWorkerCount(), 1);
    // Two throwing tasks in each of the two modes make the four errors counted below. A task that
    // throws still counts as completed, so Wait() returns true.
    for (const bool separate : {false, true}) {
        EXPECT_TRUE(pool.Run([] { throw std::runtime_error("blight"); }, separate)->Wait(Patience));
        // An int carries no what() text, hence the fixed message announced above.
        EXPECT_TRUE(pool.Run([] { throw 7; }, separate)->Wait(Patience));
    }
    EXPECT_THAT(Testing::Errors(), AllOf(SizeIs(4), Contains(HasSubstr("blight"))));
    EXPECT_EQ(pool.Run(std::shared_ptr<ITask>()), nullptr);

    ManualResetEvent go;
    // The event keeps the task from finishing, so Wait(0) is sure to find it incomplete. The task
    // changes the value it was given in place, and TypedData() returns it: 21 * 2 = 42.
    const auto doubled = pool.Run([&](int& value) { go.Wait(), value *= 2; }, 21, false);
    EXPECT_FALSE(doubled->Wait(0));
    go.Set();
    EXPECT_TRUE(doubled->Wait());
    EXPECT_EQ(doubled->TypedData(), 42);
}

TEST(ThreadManager, StopsWorkersThatAreJustAboutToPause) {
    ThreadManager& pool = PoolOf(2);
    for (int round = 0; round < 300; ++round) {
        // Wait() returns just as the worker finishes its task and turns back to waiting, so the
        // stop that follows tends to fall into that short moment. Many rounds make a missed stop
        // signal likely to show.
        ASSERT_TRUE(pool.Run([] {})->Wait(Patience));
        pool.Uninitialze();
        ASSERT_EQ(pool.GetWorkerCount(), 0);
        pool.Initialize();
    }
}

TEST(ThreadManager, EndsItsTasksBeforeTheNextFrameOfAReplay) {
    ThreadManager& pool = PoolOf(2);
    Engine::HeadlessPlayer player(&Testing::Clock());
    for (const bool separate : {false, true}) {
        std::atomic<bool> done = false;
        pool.Run(
            [&] {
                // Long enough that a frame which did not wait for the task would return with done
                // still false.
                std::this_thread::sleep_for(std::chrono::milliseconds(200));
                done = true;
            },
            separate);
        player.RunFrames();
        EXPECT_TRUE(done) << "separate: " << separate;
    }
}

// The routine may stay suspended across frames, so the string behind the pointer has to outlive
// it.
Engine::Routine Inner(std::string* trace, bool waitsForTime) {
    *trace += "b";
    co_await Engine::NextFrame{};
    if (waitsForTime) co_await Engine::Seconds{1};
    *trace += "c";
}

Engine::Routine Outer(std::string* trace, bool waitsForTime) {
    *trace += "a";
    co_await Inner(trace, waitsForTime);
    *trace += "d";
}

TEST(RoutineRunner, RunsAtOnceUpToTheFirstRealWait) {
    std::string trace;
    // Wait() passes NextFrame without a frame being played, so this run gives "abcd". The next one
    // stops at Seconds and adds just "ab".
    RoutineRunner::Wait(Outer(&trace, false));
    RoutineRunner::Wait(Outer(&trace, true));
    EXPECT_EQ(trace, "abcdab");
}

TEST(RoutineRunner, StartsAndStopsRoutinesOnlyWhilePlaying) {
    std::string finished, stopped, late;
    RoutineRunner::Run(Outer(&finished, true));
    // The routine has already run up to its first wait when Stop() reaches it, which leaves "ab".
    // The one before it gets its second of time and ends with "abcd".
    RoutineRunner::Stop(RoutineRunner::Run(Outer(&stopped, true)));
    Testing::RunFor(2);
    Engine::Application::Shutdown();
    // After the shutdown a routine is refused before its first step, so not even "a" is written.
    EXPECT_FALSE(RoutineRunner::Run(Outer(&late, false)));
    EXPECT_THAT((std::array{finished, stopped, late}), ElementsAre("abcd", "ab", ""));
}

TEST(EngineCallbackHooks, RelayTheEnginesCallsPastAFailingListener) {
    Testing::ExpectErrors({"weeds"});
    std::string trace;
    // Added ahead of the others, so that "frame" in the trace proves that listeners after a
    // throwing one are still called.
    EngineCallbackHooks::UpdateEvent().Add([] { throw std::runtime_error("weeds"); });
    EngineCallbackHooks::UpdateEvent().Add([&] { trace += "frame "; });
    EngineCallbackHooks::LateUpdateEvent().Add([&] { trace += "late "; });
    EngineCallbackHooks::ApplicationPauseEvent().Add([&](bool paused) { trace += paused ? "pause " : "return "; });
    EngineCallbackHooks::ApplicationQuitEvent().Add([&] { trace += "quit"; });
    Testing::RunFrames();
    Engine::Application::NotifyPause(true);
    Engine::Application::Shutdown();
    EXPECT_EQ(trace, "frame late pause quit");
}

}  // namespace
