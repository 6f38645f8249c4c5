// A calendar date and time of day in the years 1 to 9999. It reads as local time unless it is marked UTC. Whatever
// would leave those years throws std::out_of_range.
#pragma once

#include <compare>
#include <string>
#include <string_view>

#include "engine/base/Clock.h"

namespace Corvane {

class DateTime {
public:
    // The smallest date.
    constexpr DateTime() = default;
    explicit DateTime(Engine::LocalTime time);
    explicit DateTime(Engine::UtcTime time);
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);

    static DateTime Now() { return DateTime(Engine::Clock::LocalNow()); }
    // 1970-01-01 00:00.
    static DateTime Epoch() { return DateTime(Engine::LocalTime()); }

    bool IsUtc() const { return isUtc; }
    int Year() const { return static_cast<int>(Calendar().year()); }
    int Month() const { return static_cast<int>(static_cast<unsigned>(Calendar().month())); }
    int Day() const { return static_cast<int>(static_cast<unsigned>(Calendar().day())); }
    // Sunday is 0.
    int DayOfWeek() const { return static_cast<int>(std::chrono::weekday(Days()).c_encoding()); }
    int Hour() const { return static_cast<int>(TimeOfDay().hours().count()); }
    int Minute() const { return static_cast<int>(TimeOfDay().minutes().count()); }
    int Second() const { return static_cast<int>(TimeOfDay().seconds().count()); }
    int Millisecond() const { return static_cast<int>(TimeOfDay().subseconds().count()); }
    // Since the smallest date, in units of 100 ns.
    std::int64_t Ticks() const { return (value - Smallest).count(); }

    // The same day at 00:00.
    DateTime Date() const { return With(Days()); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(int days) const { return AddSeconds(days * 86400.0); }

    // By the device's zone, with the offset that is in force at that moment.
    DateTime ToUniversalTime() const;
    // Reads the date as UTC, marked or not.
    DateTime ToLocalTime() const;

    // In the pattern, runs of y, M, d, H, m, s and f stand for the fields, padded with zeros to the run's length.
    std::string ToString(std::string_view pattern = "yyyy/M/d H:mm:ss") const;

    // Like is compared with like: the marks play no part.
    friend Engine::Ticks operator-(const DateTime& a, const DateTime& b) { return a.value - b.value; }
    friend bool operator==(const DateTime& a, const DateTime& b) { return a.value == b.value; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) { return a.value <=> b.value; }

private:
    static constexpr Engine::LocalTime Smallest{std::chrono::local_days(std::chrono::year(1) / 1 / 1)};

    DateTime With(Engine::LocalTime time) const;
    std::chrono::local_days Days() const { return std::chrono::floor<std::chrono::days>(value); }
    std::chrono::year_month_day Calendar() const { return std::chrono::year_month_day(Days()); }
    std::chrono::hh_mm_ss<std::chrono::milliseconds> TimeOfDay() const {
        return std::chrono::hh_mm_ss(std::chrono::floor<std::chrono::milliseconds>(value - Days()));
    }

    Engine::LocalTime value = Smallest;
    bool isUtc = false;
};

}  // namespace Corvane
