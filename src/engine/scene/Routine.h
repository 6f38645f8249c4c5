// Routines: code that waits for frames or time without blocking, written as C++20 coroutines.
//
//     Engine::Routine Blink(Engine::Ref<Engine::SceneObject> lamp) {
//         lamp->SetActive(false);
//         co_await Engine::Seconds{0.5f};
//         lamp->SetActive(true);
//     }
//
// Take parameters by value and do not make a capturing lambda a routine: both would dangle after the first wait.
#pragma once

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/Ref.h"

namespace Engine {

// Work that ends in a later frame. A routine awaits a shared_ptr to one.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

struct NextFrame {};
// After this frame has been drawn; from there, the end of the next frame.
struct EndOfFrame {};
// Game time.
struct Seconds {
    float seconds;
};
using Wait = std::variant<NextFrame, EndOfFrame, Seconds, std::shared_ptr<const AsyncOperation>>;

// Does nothing until it is started on a behaviour, awaited by another routine or stepped by hand.
class [[nodiscard]] Routine {
public:
    class promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : coroutine(std::exchange(other.coroutine, {})) {}
    Routine& operator=(Routine other) noexcept;
    ~Routine();

    // Runs up to the next wait, through nested routines, whether or not the last wait is over. False once the routine
    // has ended; what it throws comes out here.
    bool Step();
    // What the innermost routine waits for after a Step that gave true.
    const Wait& Waiting() const;

private:
    explicit Routine(std::coroutine_handle<promise_type> handle) : coroutine(handle) {}
    bool Advance();

    std::coroutine_handle<promise_type> coroutine;
};

class Routine::promise_type {
public:
    // Hands a nested routine's exception to the routine that awaits it.
    struct NestedAwaiter : std::suspend_always {
        promise_type* outer;
        void await_resume() const;
    };

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    std::suspend_always await_transform(NextFrame frame) { return WaitFor(frame); }
    std::suspend_always await_transform(EndOfFrame end) { return WaitFor(end); }
    std::suspend_always await_transform(Seconds seconds) { return WaitFor(seconds); }
    template <std::derived_from<AsyncOperation> Operation>
    std::suspend_always await_transform(const std::shared_ptr<Operation>& operation) {
        return WaitFor(std::shared_ptr<const AsyncOperation>(operation));
    }
    NestedAwaiter await_transform(Routine&& routine) {
        nested = std::move(routine);
        isNesting = true;
        return {{}, this};
    }

private:
    friend Routine;

    std::suspend_always WaitFor(Wait what) {
        wait = std::move(what);
        return {};
    }

    Wait wait;
    Routine nested;
    bool isNesting = false;
    std::exception_ptr failure;
};

struct RunningRoutine;

// Refers to a started routine without keeping it alive.
class RoutineHandle {
public:
    RoutineHandle() = default;
    explicit RoutineHandle(std::weak_ptr<RunningRoutine> routine) : running(std::move(routine)) {}

    // True until the routine ends or is stopped.
    explicit operator bool() const;
    // Harmless when it has ended. A routine that stops itself runs on to its next wait.
    void Stop() const;

private:
    std::weak_ptr<RunningRoutine> running;
};

enum class RoutinePhase { AfterUpdate, EndOfFrame };

// The started routines. Game code goes through Behaviour::StartRoutine.
class RoutineScheduler {
public:
    RoutineHandle Start(Routine routine, const Object& owner);
    void StopAllOf(const Object& owner);
    void Resume(RoutinePhase phase);
    void DropEnded();

private:
    std::vector<std::shared_ptr<RunningRoutine>> routines;
};

}  // namespace Engine
