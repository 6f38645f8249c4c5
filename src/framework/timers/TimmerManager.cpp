#include "framework/timers/TimmerManager.h"

#include "engine/base/Math.h"

namespace Module::Timer {

using Timmer = TimmerManager::Timmer;

float Timmer::Percent() const {
    if (isComplete) return 1;
    return duration > 0 ? Engine::Clamp01(Elapsed() / duration) : 0;
}

void Timmer::DoUpdate() {
    if (++frameTimes < offsetFranme) return;
    frameTimes = 0;
    if (isComplete || !IsTiming()) return;
    isComplete = JudgeIsComplete();
    isLoop ? Loop() : NoLoop();
    onUpdate();
}

void Timmer::InitData(std::string newId, float newDuration, bool loop) {
    id = std::move(newId);
    duration = newDuration;
    isLoop = loop;
    state = State::Timing;
    Rewind();
    onUpdate = {};
    onComplete = {};
}

void Timmer::Continue() {
    if (state != State::Paused) return;
    state = State::Timing;
    startTime = Engine::Clock::RealTime();
}

void Timmer::Pause() {
    if (!IsTiming() || (isComplete && !isLoop)) return;
    runTimeTotal = Elapsed();
    state = State::Paused;
}

void Timmer::Stop(bool complete) {
    runTimeTotal = 0;
    state = State::Stopped;
    // Taken first, since a listener may start the timer again and give it new ones.
    const auto listeners = std::exchange(onComplete, {});
    if (complete && !isComplete) listeners();
}

ITimer* Timmer::AddUpdataListener(Engine::Action update) {
    onUpdate.Add(std::move(update));
    return this;
}

ITimer* Timmer::AddCompleteListener(Engine::Action complete) {
    onComplete.Add(std::move(complete));
    return this;
}

float Timmer::GetCurrentTimingTime() const { return static_cast<float>(Engine::Clock::RealTime() - startTime); }

void Timmer::Rewind() {
    isComplete = false;
    startTime = Engine::Clock::RealTime();
    runTimeTotal = 0;
}

void Timmer::Loop() {
    if (!isComplete) return;
    // The next round begins even when a listener throws.
    struct NextRound {
        Timmer& timer;
        ~NextRound() { timer.Rewind(); }
    } nextRound{*this};
    onComplete();
}

void Timmer::NoLoop() {
    if (isComplete) onComplete();
}

ITimer* TimmerManager::CreateTimer(const std::string& id, float duration, bool isLoop) {
    ITimer* timer = GetTimer(id);
    if (timer && timer->IsTiming()) return nullptr;
    if (!timer) {
        if (inactiveTimers.empty()) {
            timer = inactiveTimers.emplace_back(&timers.emplace_back(id, duration, isLoop));
        } else {
            timer = inactiveTimers.front();
            std::erase_if(timersDic, [timer](const auto& entry) { return entry.second == timer; });
        }
        timersDic[id] = timer;
    }
    ResetTimer(timer, id, duration, isLoop);
    return timer->AddCompleteListener([this, timer] { TimerComplete(timer); });
}

ITimer* TimmerManager::ResetTimerData(const std::string& id, float duration, bool isLoop) {
    ITimer* timer = GetTimer(id);
    if (timer && timer->IsTiming()) ResetTimer(timer, id, duration, isLoop);
    return timer;
}

ITimer* TimmerManager::CreateOrRestartTimer(const std::string& id, float duration, bool isLoop) {
    ITimer* timer = CreateTimer(id, duration, isLoop);
    return timer ? timer : ResetTimerData(id, duration, isLoop);
}

ITimer* TimmerManager::GetTimer(const std::string& id) {
    const auto found = timersDic.find(id);
    return found == timersDic.end() ? nullptr : found->second;
}

void TimmerManager::StopTimmer(ITimer* timer, bool isComplete) {
    if (!timer) return;
    timer->Stop(isComplete);
    // A completion listener may have started it again.
    if (!timer->IsTiming()) SetInactiveTimer(timer);
}

void TimmerManager::DoUpdate() {
    Engine::Guard([this] {
        const unsigned before = changes;
        for (std::size_t i = 0; i < activeTimers.size() && changes == before; ++i) activeTimers[i]->DoUpdate();
    });
}

void TimmerManager::ContinueAll() {
    for (ITimer* timer : activeTimers) timer->Continue();
}

void TimmerManager::PauseAll() {
    for (ITimer* timer : activeTimers) timer->Pause();
}

void TimmerManager::StopAll() {
    for (ITimer* timer : Timers(activeTimers)) StopTimmer(timer, false);
}

void TimmerManager::ResetTimer(ITimer* timer, const std::string& id, float duration, bool loop) {
    Move(timer, inactiveTimers, activeTimers);
    timer->ResetData(id, duration, loop);
}

void TimmerManager::TimerComplete(ITimer* timer) {
    if (!timer->IsLoop()) SetInactiveTimer(timer);
}

void TimmerManager::Move(ITimer* timer, Timers& from, Timers& to) {
    if (std::erase(from, timer) == 0) return;
    to.push_back(timer);
    ++changes;
}

}  // namespace Module::Timer
