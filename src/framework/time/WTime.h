// The game's clocks: the server's time, carried on by the local clock from the moment it was given; a frame clock; and
// a logic clock that moves only when it is told to. Server times are milliseconds since 1970 UTC. Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Time.h"
#include "framework/time/DateTime.h"

class WTime {
public:
    static inline std::int64_t prev_server_time_ticks = 0;
    static inline std::int64_t clienttime = 0;  // The server's time, carried on by SetWTime.
    static inline float update_server_time_scale = -1;
    static inline int MapTimeScale = 0;

    static std::int64_t ServerTimeTicks() { return server_time_ticks; }
    static void SetServerTimeTicks(std::int64_t value);
    // Local dates: of the server's now, and of a server time.
    static Corvane::DateTime ServerTime();
    static Corvane::DateTime GetTime(std::int64_t serverTicks);
    // The time left until that server time; negative once it is past.
    static Engine::Ticks GetDeltaTimeSpan(std::int64_t serverTicks) { return GetTime(serverTicks) - ServerTime(); }

    static std::int64_t SystemTimeTicks() { return Corvane::DateTime::Now().Ticks(); }
    static float RealtimeSinceStartup() { return static_cast<float>(Engine::Clock::RealTime()); }
    static std::int64_t RealtimeSinceStartupLong();
    static float unscaledTime() { return static_cast<float>(Engine::Time::UnscaledNow()); }
    static float unscaledDeltaTime() { return Engine::Time::UnscaledDelta(); }
    static float timeScale() { return Engine::Time::scale; }
    static void SetTimeScale(float value) { Engine::Time::scale = value; }

    // Once a frame. The two below give the frame's time, and the real time of this call.
    static void SetWTime(float frameSeconds);
    static float deltaTime() { return curDeltaTime; }
    static float FrameSystemTime() { return curRealtimeSinceStartup; }

    static std::int64_t logicTime() { return logicMilliseconds; }
    static void ResetLogicTime() { logicMilliseconds = 0; }
    static void UpdateLogicTime(int milliseconds) { logicMilliseconds += milliseconds; }

    static void CleanWhenStateChange() { MapTimeScale = 0; }

private:
    static inline std::int64_t server_time_ticks = 0;
    static inline Corvane::DateTime serverTime;
    static inline Corvane::DateTime setServerTimeTickTime;
    static inline float curDeltaTime = 0;
    static inline float curRealtimeSinceStartup = 0;
    static inline std::int64_t logicMilliseconds = 0;
};
