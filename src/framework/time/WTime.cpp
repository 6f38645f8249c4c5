#include "framework/time/WTime.h"

#include "framework/time/TimeUtil.h"

using Corvane::DateTime;

void WTime::SetServerTimeTicks(std::int64_t value) {
    serverTime = GetTime(value);
    setServerTimeTickTime = DateTime::Now();
    prev_server_time_ticks = server_time_ticks != 0 ? server_time_ticks : value;
    server_time_ticks = clienttime = value;
}

DateTime WTime::ServerTime() {
    const std::chrono::duration<double> passed = std::chrono::abs(DateTime::Now() - setServerTimeTickTime);
    return serverTime.AddSeconds(passed.count());
}

DateTime WTime::GetTime(std::int64_t serverTicks) {
    return DateTime::Epoch().ToLocalTime().AddSeconds(serverTicks / 1000).AddSeconds(serverTicks % 1000 / 1000.0);
}

std::int64_t WTime::RealtimeSinceStartupLong() { return Corvane::TimeUtil::CurrentRealTimeMillis(); }

void WTime::SetWTime(float frameSeconds) {
    curDeltaTime = frameSeconds;
    curRealtimeSinceStartup = RealtimeSinceStartup();
    clienttime += static_cast<std::int64_t>(frameSeconds * 1000);
}
