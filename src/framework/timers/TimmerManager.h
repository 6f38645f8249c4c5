// The registry of named timers. Those that are over are parked and reused.
#pragma once

#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/Clock.h"
#include "framework/timers/ITimerManager.h"

namespace Module::Timer {

class TimmerManager : public ITimerManager {
public:
    class Timmer : public ITimer {
    public:
        int offsetFranme = 0;  // Looks at the clock only every so many updates.

        Timmer(std::string id, float duration, bool isLoop) { InitData(std::move(id), duration, isLoop); }

        const std::string& ID() const override { return id; }
        float CurrentTime() const override { return runTimeTotal; }
        float Percent() const override;
        float Duration() const override { return duration; }
        bool IsLoop() const override { return isLoop; }
        bool IsTiming() const override { return state == State::Timing; }
        bool IsComplete() const override { return isComplete; }

        void DoUpdate() override;
        void InitData(std::string newId, float newDuration, bool loop);
        void ResetData(std::string newId, float newDuration, bool loop) override {
            InitData(std::move(newId), newDuration, loop);
        }
        void Continue() override;
        void Pause() override;
        void Stop(bool complete) override;
        ITimer* AddUpdataListener(Engine::Action update) override;
        ITimer* AddCompleteListener(Engine::Action complete) override;

    private:
        enum class State { Timing, Paused, Stopped };

        float GetCurrentTimingTime() const;
        float Elapsed() const { return runTimeTotal + (IsTiming() ? GetCurrentTimingTime() : 0); }
        bool JudgeIsComplete() const { return Elapsed() >= duration; }
        void Rewind();
        void Loop();
        void NoLoop();

        // Replaced rather than cleared, so that a raise under way still reaches all that were there at its start.
        Engine::Event<> onUpdate;
        Engine::Event<> onComplete;
        std::string id;
        float duration = 0;
        bool isLoop = false;
        State state = State::Timing;
        bool isComplete = false;
        // Real time of the start of the present running stretch: it goes on while the game is held, and setting the
        // wall clock does not move it.
        double startTime = 0;
        float runTimeTotal = 0;  // Of the earlier ones.
        int frameTimes = 0;
    };

    TimmerManager() = default;
    // Its timers call back into it, so it stays where it is.
    TimmerManager(const TimmerManager&) = delete;
    TimmerManager& operator=(const TimmerManager&) = delete;

    ITimer* CreateTimer(const std::string& id, float duration, bool isLoop) override;
    ITimer* ResetTimerData(const std::string& id, float duration, bool isLoop) override;
    ITimer* CreateOrRestartTimer(const std::string& id, float duration, bool isLoop) override;
    ITimer* GetTimer(const std::string& id) override;
    void StopTimmer(ITimer* timer, bool isComplete) override;

    // The pass ends when a timer joins or leaves the active ones, or a listener throws. The rest lose no time by it,
    // and complete in a later frame.
    void DoUpdate() override;
    void ContinueAll() override;
    void PauseAll() override;
    void StopAll() override;

private:
    using Timers = std::vector<ITimer*>;

    void ResetTimer(ITimer* timer, const std::string& id, float duration, bool loop);
    void TimerComplete(ITimer* timer);
    void SetInactiveTimer(ITimer* timer) { Move(timer, activeTimers, inactiveTimers); }
    void Move(ITimer* timer, Timers& from, Timers& to);

    std::list<Timmer> timers;
    Timers activeTimers;
    Timers inactiveTimers;
    std::unordered_map<std::string, ITimer*> timersDic;  // A parked timer keeps its last id until it is reused.
    unsigned changes = 0;                                // To the active timers.
};

}  // namespace Module::Timer
