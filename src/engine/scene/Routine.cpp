/*
 * Steps coroutines from wait to wait and schedules the started ones. A Routine advances its
 * innermost nested routine first and returns to the outer one when that ends. RunningRoutine adds
 * the owner and the moment the wait began, from which Resume tells who is due. Stopping only sets
 * `ended`; the coroutine itself is destroyed after DropEnded has taken it off the list.
 */
#include "engine/scene/Routine.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/base/Time.h"

namespace Engine {

Routine& Routine::operator=(Routine other) noexcept {
    std::swap(coroutine, other.coroutine);
    return *this;
}

Routine::~Routine() {
    if (coroutine) coroutine.destroy();
}

bool Routine::Step() {
    if (Advance()) return true;
    // Only the outermost failure comes out here; a nested one is rethrown inside the routine that
    // awaits it. The exchange makes it surface once.
    if (coroutine && coroutine.promise().failure)
        std::rethrow_exception(std::exchange(coroutine.promise().failure, {}));
    return false;
}

bool Routine::Advance() {
    while (coroutine && !coroutine.done()) {
        promise_type& promise = coroutine.promise();
        if (promise.isNesting && promise.nested.Advance()) return true;
        coroutine.resume();
        // If the routine has just begun to await another, loop to run that one in the same step.
        if (!coroutine.done() && !promise.isNesting) return true;
    }
    return false;
}

const Wait& Routine::Waiting() const {
    const promise_type& promise = coroutine.promise();
    return promise.isNesting ? promise.nested.Waiting() : promise.wait;
}

void Routine::promise_type::NestedAwaiter::await_resume() const {
    // Cleared before the rethrow, so that an outer routine that catches the failure can go on and
    // nest again.
    outer->isNesting = false;
    // The nested routine has ended, so this step only surfaces its failure.
    std::exchange(outer->nested, {}).Step();
}

struct RunningRoutine {
    Routine routine;
    std::uint64_t ownerId = 0;
    bool ended = false;
    std::int64_t waitFrame = 0;
    double waitStart = 0;

    void Step() {
        bool goesOn = false;
        // A throw leaves goesOn false, so a failed routine counts as ended.
        Guard([&] { goesOn = routine.Step(); });
        if (!goesOn) ended = true;
        waitFrame = Time::FrameCount();
        waitStart = Time::Now();
    }

    bool IsDue(RoutinePhase phase) const {
        const Wait& wait = routine.Waiting();
        if (std::holds_alternative<EndOfFrame>(wait)) return phase == RoutinePhase::EndOfFrame;
        // A wait that began in this frame is never over in it, not even Seconds{0}.
        if (phase != RoutinePhase::AfterUpdate || waitFrame == Time::FrameCount()) return false;
        // Frame times add up with rounding errors; a wait of a whole number of frames must not take one more.
        constexpr double tolerance = 1e-6;
        // For Seconds{0.5f}, 0.4999995 s is enough, since the tolerance lifts it to 0.5000005.
        if (const auto* time = std::get_if<Seconds>(&wait)) return Time::Now() - waitStart + tolerance >= time->seconds;
        const auto* operation = std::get_if<std::shared_ptr<const AsyncOperation>>(&wait);
        // NextFrame ends up here without an operation and is due; so is a null operation.
        return !operation || !*operation || (*operation)->IsDone();
    }
};

RoutineHandle::operator bool() const {
    const auto routine = running.lock();
    return routine && !routine->ended;
}

void RoutineHandle::Stop() const {
    if (const auto routine = running.lock()) routine->ended = true;
}

RoutineHandle RoutineScheduler::Start(Routine routine, const Object& owner) {
    const auto running = std::make_shared<RunningRoutine>(RunningRoutine{std::move(routine), owner.Id()});
    // Listed before its first step, so that StopAllOf called from within that step finds it.
    routines.push_back(running);
    running->Step();
    return RoutineHandle(running);
}

void RoutineScheduler::StopAllOf(const Object& owner) {
    for (const auto& running : routines) {
        if (running->ownerId == owner.Id()) running->ended = true;
    }
}

void RoutineScheduler::Resume(RoutinePhase phase) {
    // Steps may start routines and so grow the list: indices survive that, and the fixed count
    // leaves the newcomers, which have had their first step, for a later call.
    for (std::size_t i = 0, count = routines.size(); i < count; ++i) {
        RunningRoutine& running = *routines[i];
        if (!running.ended && running.IsDue(phase)) running.Step();
    }
}

void RoutineScheduler::DropEnded() {
    // Destroying a routine runs the destructors of its locals, which may start or stop others: do it outside the list.
    std::vector<std::shared_ptr<RunningRoutine>> ended;
    for (auto& running : routines) {
        if (running->ended) ended.push_back(std::move(running));
    }
    // The entries moved out are null now. `ended` is destroyed on return, when the list is
    // settled.
    std::erase(routines, nullptr);
}

}  // namespace Engine
