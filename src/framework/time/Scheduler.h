// Calls functions at intervals of game time, in the order they were registered and at most once a frame each.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Delegate.h"
#include "framework/core/SingletonBehaviour.h"

namespace Corvane {

class Scheduler : public SingletonBehaviour<Scheduler> {
public:
    using Handle = std::uint32_t;
    using Callback = Engine::Delegate<void(float interval)>;

    // A `repeat` of 0 never ends. What is registered from a callback starts in the next frame.
    Handle registerSchedule(Callback func, float interval, std::uint32_t repeat = 0, std::string info = {});
    Handle scheduleUpdate(Callback func, float interval, std::uint32_t repeat = 0, std::string info = {}) {
        return registerSchedule(std::move(func), interval, repeat, std::move(info));
    }
    Handle delayCallOnce(Callback f, float interval) { return registerSchedule(std::move(f), interval, 1); }

    // An unknown handle is ignored.
    void removeSchedule(Handle handle);
    void pauseHandle(Handle handle);
    void resumeHandle(Handle handle);

    void pause() { SetEnabled(false); }
    void resume() { SetEnabled(true); }
    // Drops every entry at the start of the next pass, also those that are registered until then.
    void Clear() { bClear = true; }

    // What a callback throws ends this frame's pass.
    void OnFrame() override;

private:
    struct ScheduleData {
        Callback func;
        float interval = 0;
        std::uint32_t repeat = 0;
        std::string info;
        float eclipsed = 0;  // Since the last call.
        std::uint32_t count = 0;
        bool paused = false;
        bool removed = false;

        void Advance(float seconds);
    };
    using Entries = std::map<Handle, ScheduleData>;

    ScheduleData* Find(Handle handle);

    Entries handles;
    Entries delayJoins;  // Registered during a pass.
    Handle count = 0;
    bool isRuning = false;
    bool bClear = false;
};

}  // namespace Corvane
