/*
 * Converts between dates and stamps, which are seconds since 1970 held in a double. GetTimeStemp
 * counts a date's fields as they stand, so a stamp made from local time contains the zone offset
 * unless the date was converted first. Most functions compute inside StampOf or Converted, which
 * turn a failure into 0 or the smallest date; the text parser throws instead.
 */
#include "framework/time/TimeUtil.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "framework/logging/Logger.h"
#include "save/server/ServerManager.h"

namespace Corvane::TimeUtil {
namespace {

constexpr double Hour = 3600;

// The stamp of the date that `compute` gives, or 0 when that lies beyond the calendar.
template <class Compute>
double StampOf(Compute compute) {
    double stamp = 0;
    // The assignment comes last, so a throw from compute leaves the 0 in place.
    Engine::Guard([&] { stamp = GetTimeStemp(compute()); });
    return stamp;
}

// The smallest date when the conversion fails. The first error line says why, the second where.
template <class Convert>
DateTime Converted(std::string_view operation, double stamp, Convert convert) {
    DateTime date;
    if (!Engine::Guard([&] { date = convert(); })) Logger::LogErrorFormat("at TimeUtil::{0}({1})", operation, stamp);
    return date;
}

DateTime AtStamp(double stamp) { return DateTime::Epoch().AddSeconds(stamp); }
DateTime NextMidnight(const DateTime& date) { return date.Date().AddDays(1); }
DateTime NextMonday(const DateTime& date) {
    // Sunday (0) moves on 1 day, Saturday (6) 2 days and Monday (1) 7 days, so a Monday leads to
    // the one after it.
    return date.Date().AddDays(date.DayOfWeek() == 0 ? 1 : 8 - date.DayOfWeek());
}

double TodayAt(double seconds) {
    return StampOf([=] { return DateTime::Now().Date().AddSeconds(seconds); });
}

// Takes a date text apart from left to right.
class Scanner {
public:
    explicit Scanner(std::string_view text) : whole(text), rest(text) {}

    bool Take(char expected) {
        if (!rest.starts_with(expected)) return false;
        rest.remove_prefix(1);
        return true;
    }

    // A number and the separator after it, if one is named.
    int Number(std::size_t minDigits, std::size_t maxDigits, char separator = 0) {
        // When only digits remain, the search gives npos and maxDigits sets the limit. On "3/5 "
        // with limits 1 and 2 it takes "3", and Take then drops the slash.
        const auto digits = rest.substr(0, std::min(rest.find_first_not_of("0123456789"), maxDigits));
        rest.remove_prefix(digits.size());
        // Must come before Parse, which then gets at least minDigits digits.
        Require(digits.size() >= minDigits && (!separator || Take(separator)));
        return Engine::Parse<int>(digits);
    }

    bool AtEnd() const { return rest.empty(); }

    void Require(bool holds) const {
        if (!holds) throw Failure();
    }
    Engine::FormatError Failure() const {
        return Engine::FormatError(Engine::Format("\"{0}\" is no date of the form yyyy/M/d HHz:mm:ss", whole));
    }

private:
    std::string_view whole;
    std::string_view rest;
};

}  // namespace

double GetTimeStemp(const DateTime& date) {
    // In two parts, so that whole seconds stay exact however far the date is from 1970.
    const Engine::Ticks span = date - DateTime::Epoch();
    // Rounds down, so the remainder is not negative before 1970 either: -0.25 s becomes -1 and
    // 0.75.
    const auto whole = std::chrono::floor<std::chrono::seconds>(span);
    return static_cast<double>(whole.count()) + std::chrono::duration<double>(span - whole).count();
}

double GetUTCTimeStemp(const DateTime& date) {
    // A date marked UTC is counted without a shift.
    return StampOf([&] { return date.ToUniversalTime(); });
}

// The zone's hours stand between the hour and the minutes. "2024/3/5 20+8:30:00" is 20:30 at eight
// hours ahead of UTC, so the offset is subtracted and the stamp is that of 12:30 UTC. With "-5" in
// place of "+8" five hours are added, giving 01:30 on the next day.
double GetUTCTimeStempFromTimeZoneString(std::string_view text) {
    Scanner scanner(text);
    const int year = scanner.Number(4, 4, '/');
    const int month = scanner.Number(1, 2, '/');
    const int day = scanner.Number(1, 2, ' ');
    const int hour = scanner.Number(2, 2);
    const bool isWest = scanner.Take('-');
    scanner.Require(isWest || scanner.Take('+'));
    const int offset = scanner.Number(1, 2, ':');
    const int minute = scanner.Number(2, 2, ':');
    const int second = scanner.Number(2, 2);
    scanner.Require(scanner.AtEnd() && offset <= 14);
    try {
        return GetTimeStemp(DateTime(year, month, day, hour, minute, second)) - (isWest ? -offset : offset) * Hour;
    } catch (const std::out_of_range&) {
        // The scanner checks only the shape; a month of 13 is refused by DateTime and reported
        // here as the same kind of error.
        throw scanner.Failure();
    }
}

// Takes seconds, with 0 standing for the device's own UTC time, and compares them in milliseconds
// with the server's. Only times too far ahead fail: at a server time of 1,000,000,000 ms the limit
// is 1,010,800 s, which itself fails. Earlier times have no limit.
bool isLocalTimeValid(std::int64_t curTime) {
    // In double, where an absurd time cannot overflow and every real one is exact.
    const double seconds = curTime != 0 ? curTime : std::trunc(GetTimeStemp(DateTime(Engine::Clock::UtcNow())));
    return seconds * 1000 < ServerManager::Instance().CurServerTimeStamp() + 3 * Hour * 1000;
}

DateTime GetTodayMidnightTime() { return DateTime::Now().Date(); }

double GetMidnightTimeStemp() {
    return StampOf([] { return NextMidnight(DateTime::Now()); });
}

// Ends the day that the stamp has without an offset: 82800 (23:00) gives 86400.
double GetMidnightTimeStemp(std::int64_t serverTimestemp) {
    return StampOf([=] { return NextMidnight(AtStamp(serverTimestemp)); });
}

// Ends the device's local day instead. Where the offset is +2 hours, 82800 is already 01:00 on the
// 2nd, so the result is 172800.
double GetMidnightLocalTimeStemp(std::int64_t serverTimestemp) {
    return StampOf([=] { return NextMidnight(AtStamp(serverTimestemp).ToLocalTime()); });
}

double GetNextWeekZeroTimeStemp() {
    return StampOf([] { return NextMonday(DateTime::Now()); });
}

// With no offset, stamp 0 is a Thursday, so four days are added and the result is 345600.
double GetNextWeekZeroTimeStemp(std::int64_t serverDateTime) {
    return StampOf([=] { return NextMonday(AtStamp(serverDateTime).ToLocalTime()); });
}

double GetNextSeasonTime() {
    return StampOf([] {
        const DateTime now = DateTime::Now();
        // The first of next month at 20:00. December carries over: 12 / 12 adds a year and 12 % 12
        // + 1 is January, while November adds 0 and gives 12.
        const DateTime season(now.Year() + now.Month() / 12, now.Month() % 12 + 1, 1, 20);
        Logger::LogFormat("下个赛季时间点{0}当前时间{1}", season, now);
        return season;
    });
}

// These five name a time of the current local day, even when it has already passed.
double GetZeroZeroOneTimeStemp() { return TodayAt(1); }
double GetFourTimeStemp() { return TodayAt(4 * Hour); }
double GetSixTimeStemp() { return TodayAt(6 * Hour); }
double GetTwelveTimeStemp() { return TodayAt(12 * Hour); }
double GetEighteenTimeStemp() { return TodayAt(18 * Hour); }

// Applies no zone offset, unlike ConverServerTimeToDisplay, and gives the smallest date when the
// stamp leaves the calendar.
DateTime ConvertLocalDateTime(double stamp) {
    DateTime date;
    Engine::Guard([&] { date = AtStamp(stamp); });
    return date;
}

DateTime ConverServerTimeToDisplay(double utcStamp) {
    // __func__ is read here, outside the lambda, so that the log names this function.
    return Converted(__func__, utcStamp, [=] { return AtStamp(utcStamp).ToLocalTime(); });
}

DateTime ConvertDateTime(double stamp) {
    return Converted(__func__, stamp, [=] { return DateTime::Epoch().ToUniversalTime().AddSeconds(stamp); });
}

}  // namespace Corvane::TimeUtil
