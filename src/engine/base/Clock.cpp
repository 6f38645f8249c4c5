#include "engine/base/Clock.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

using namespace std::chrono;

const nanoseconds processStart = Clock::SinceBoot();
std::atomic<const ClockSource*> replacement = nullptr;

}  // namespace

void ManualClock::Advance(double seconds) { elapsed += std::llround(seconds * 1e9); }

void ManualClock::SetUtcNow(UtcTime now) { startTicks = (now.time_since_epoch() - floor<Ticks>(Elapsed())).count(); }

UtcTime ManualClock::UtcNow() const { return UtcTime(Ticks(startTicks) + floor<Ticks>(Elapsed())); }

void Clock::SetSource(const ClockSource* source) { replacement = source; }

double Clock::RealTime() {
    const ClockSource* source = replacement;
    return duration<double>(source ? source->Elapsed() : SinceBoot() - processStart).count();
}

nanoseconds Clock::SinceBoot() {
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return seconds(now.tv_sec) + nanoseconds(now.tv_nsec);
}

UtcTime Clock::UtcNow() {
    const ClockSource* source = replacement;
    return source ? source->UtcNow() : floor<Ticks>(system_clock::now());
}

LocalTime Clock::LocalNow() { return LocalAt(UtcNow()); }

seconds Clock::UtcOffset(UtcTime at) {
    const std::time_t time = floor<seconds>(at.time_since_epoch()).count();
    std::tm local{};
    return seconds(localtime_r(&time, &local) ? local.tm_gmtoff : 0);
}

LocalTime Clock::LocalAt(UtcTime at) { return LocalTime(at.time_since_epoch() + UtcOffset(at)); }

UtcTime Clock::UtcAt(LocalTime local) {
    const UtcTime asIfUtc(local.time_since_epoch());
    // No zone is a day away from UTC, so the offsets in force a day either side are the only ones that can name this
    // time (a zone changes its offset at most once in two days).
    const seconds before = UtcOffset(asIfUtc - days(1));
    const seconds after = UtcOffset(asIfUtc + days(1));
    const auto shows = [&](seconds offset) { return UtcOffset(asIfUtc - offset) == offset; };
    if (shows(before) && shows(after)) return asIfUtc - std::max(before, after);
    return asIfUtc - (shows(after) ? after : before);
}

}  // namespace Engine
