// Real and wall-clock time. Every reading in the program comes from one source, which tests and replays replace.
#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>

namespace Engine {

using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;  // 100 ns
using UtcTime = std::chrono::sys_time<Ticks>;
using LocalTime = std::chrono::local_time<Ticks>;  // What the wall clock shows, counted from 1970 without a zone.

class ClockSource {
public:
    virtual ~ClockSource() = default;
    // Time since start-up; never runs backwards.
    virtual std::chrono::nanoseconds Elapsed() const = 0;
    virtual UtcTime UtcNow() const = 0;
};

// A source that moves only when it is told to.
class ManualClock : public ClockSource {
public:
    explicit ManualClock(UtcTime start) { SetUtcNow(start); }

    void Advance(double seconds);
    // Sets the wall clock, as a player might; the time since start-up stays.
    void SetUtcNow(UtcTime now);

    std::chrono::nanoseconds Elapsed() const override { return std::chrono::nanoseconds(elapsed); }
    UtcTime UtcNow() const override;

private:
    std::atomic<std::int64_t> elapsed = 0;
    std::atomic<std::int64_t> startTicks = 0;
};

// Safe on any thread.
namespace Clock {

// Null restores the system's clocks. The source must outlive its use.
void SetSource(const ClockSource* source);

// Seconds since start-up, read afresh at each call. They go on while the machine is suspended.
double RealTime();
// The machine's own time since it started, suspend included, whatever the source: for comparing with what the kernel
// stamps.
std::chrono::nanoseconds SinceBoot();
UtcTime UtcNow();
LocalTime LocalNow();
// How far the local zone is ahead of UTC at that moment.
std::chrono::seconds UtcOffset(UtcTime at);
// What the wall clock shows at that moment.
LocalTime LocalAt(UtcTime at);
// The moment at which the wall clock shows that time. Of a time that it shows twice, when it is set back, the first;
// a time that it skips, when it is set forward, is read with the offset from before the change.
UtcTime UtcAt(LocalTime local);

}  // namespace Clock
}  // namespace Engine
