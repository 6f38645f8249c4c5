/*
 * Keeps a date as one tick count beside a UTC mark, and works out fields, sums and zone shifts
 * from that count. Both constructors that take a time point check the range, and With goes through
 * one of them, so sums are checked as well. Zone conversion moves the count itself by the offset,
 * and the mark tells ToUniversalTime whether that has been done.
 */
#include "framework/time/DateTime.h"

#include <cmath>
#include <stdexcept>

#include <fmt/format.h>

namespace Corvane {
namespace {

using namespace std::chrono;
using Engine::Clock::UtcOffset;

constexpr Engine::LocalTime End{local_days(year(10000) / 1 / 1)};

void RequireDate(bool valid) {
    if (!valid) throw std::out_of_range("the date is not in the calendar of the years 1 to 9999");
}

}  // namespace

DateTime::DateTime(Engine::LocalTime time) : value(time) { RequireDate(time >= Smallest && time < End); }

// The UTC count goes unchanged into a local-time type, so the fields of a marked date read as UTC.
DateTime::DateTime(Engine::UtcTime time) : DateTime(Engine::LocalTime(time.time_since_epoch())) { isUtc = true; }

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second) {
    // The plain numbers are checked too, because chrono keeps a month or day in a small type where
    // a large value may turn into a valid one. date.ok() then refuses days such as 30 February.
    const auto within = [](int field, int min, int max) { return field >= min && field <= max; };
    const year_month_day date = std::chrono::year(year) / month / day;
    RequireDate(within(year, 1, 9999) && within(month, 1, 12) && within(day, 1, 31) && date.ok() &&
                within(hour, 0, 23) && within(minute, 0, 59) && within(second, 0, 59));
    value = local_days(date) + hours(hour) + minutes(minute) + seconds(second);
}

DateTime DateTime::With(Engine::LocalTime time) const {
    DateTime result(time);
    result.isUtc = isUtc;
    return result;
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Keeps llround and the sum below within range; NaN fails the comparison and throws as well.
    // With still checks where the sum lands.
    RequireDate(std::abs(seconds) < duration<double>(End - Smallest).count());
    // In two parts, since a double cannot count the ticks since 1970 exactly.
    double whole = 0;
    const duration<double> fraction(std::modf(seconds, &whole));
    // Both parts carry the sign: -1.5 becomes -1 s and -0.5 s.
    return With(value + std::chrono::seconds(std::llround(whole)) + round<Engine::Ticks>(fraction));
}

DateTime DateTime::ToUniversalTime() const {
    if (isUtc) return *this;
    // The offset belongs to the moment that is sought, so a first guess comes near it and a second finds it.
    const Engine::UtcTime asIfUtc(value.time_since_epoch());
    // Say the offset goes from +1 to +2 hours at 01:00 UTC. For local 01:30 the first guess uses
    // +2 and gives 23:30 the day before, where +1 holds, so the result is 00:30 UTC.
    return DateTime(asIfUtc - UtcOffset(asIfUtc - UtcOffset(asIfUtc)));
}

DateTime DateTime::ToLocalTime() const {
    // The result is unmarked, so a second call would shift it again.
    return DateTime(value + UtcOffset(Engine::UtcTime(value.time_since_epoch())));
}

std::string DateTime::ToString(std::string_view pattern) const {
    std::string text;
    while (!pattern.empty()) {
        // At the last run the search finds nothing and substr takes all that is left.
        const std::string_view run = pattern.substr(0, pattern.find_first_not_of(pattern.front()));
        const auto padded = [&](int field) { return fmt::format("{:0{}}", field, run.size()); };
        switch (run.front()) {
            case 'y': text += padded(run.size() <= 2 ? Year() % 100 : Year()); break;
            case 'M': text += padded(Month()); break;
            case 'd': text += padded(Day()); break;
            case 'H': text += padded(Hour()); break;
            case 'm': text += padded(Minute()); break;
            case 's': text += padded(Second()); break;
            // Cuts digits off the right instead of padding: 45 ms is "045", so "ff" gives "04".
            case 'f': text += fmt::format("{:03}", Millisecond()).substr(0, run.size()); break;
            default: text += run;
        }
        pattern.remove_prefix(run.size());
    }
    return text;
}

}  // namespace Corvane
