// Clocks and calendar stamps. A stamp is seconds since 1970-01-01 00:00. Unless its name says UTC it is a local stamp,
// which counts the device's wall clock and so exceeds Unix time by the zone's offset.
//
// A date beyond the calendar is logged, and gives the stamp 0 or the smallest date.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/base/Time.h"
#include "framework/time/DateTime.h"

namespace Corvane::TimeUtil {

inline float timeMulti = 1;  // Multiplies whatever time scale is set.
inline const DateTime dateTime1970 = DateTime::Epoch();
inline std::int64_t scaleTime = 0;

inline float timeScale() { return Engine::Time::scale; }
inline void SetTimeScale(float value) { Engine::Time::scale = timeMulti * value; }
inline float deltaTime() { return Engine::Time::Delta(); }
inline float fixedDeltaTime() { return Engine::Time::FixedDelta; }
inline float unscaledDeltaTime() { return Engine::Time::UnscaledDelta(); }
// Game time of the latest fixed step.
inline std::int64_t CurrentTimeMillis() { return static_cast<std::int64_t>(Engine::Time::FixedNow() * 1000); }
inline std::int64_t CurrentRealTimeMillis() { return static_cast<std::int64_t>(Engine::Clock::RealTime() * 1000); }

// No zone is applied to the date.
double GetTimeStemp(const DateTime& date = DateTime::Now());
inline double timestemp() { return GetTimeStemp(); }
double GetUTCTimeStemp(const DateTime& date);
// Reads "2021/6/1 20+8:00:00", where the zone follows the hour. Throws FormatError for any other shape.
double GetUTCTimeStempFromTimeZoneString(std::string_view text);

// Whether a UTC stamp, or with 0 the device's clock, is less than three hours ahead of the game server's clock.
bool isLocalTimeValid(std::int64_t curTime = 0);

// Today at 00:00.
DateTime GetTodayMidnightTime();
// The next midnight: after now, after a stamp taken as it stands, and after a UTC stamp.
double GetMidnightTimeStemp();
double GetMidnightTimeStemp(std::int64_t serverTimestemp);
double GetMidnightLocalTimeStemp(std::int64_t serverTimestemp);
// 00:00 of the next Monday, which on a Monday is a week away: after now, and after a UTC stamp.
double GetNextWeekZeroTimeStemp();
double GetNextWeekZeroTimeStemp(std::int64_t serverDateTime);
// 20:00 on the first day of next month.
double GetNextSeasonTime();

// Today at 00:00:01, 04:00, 06:00, 12:00 and 18:00.
double GetZeroZeroOneTimeStemp();
double GetFourTimeStemp();
double GetSixTimeStemp();
double GetTwelveTimeStemp();
double GetEighteenTimeStemp();

// A local stamp's local date, a UTC stamp's local date, and a local stamp's UTC date by the zone's offset of 1970.
DateTime ConvertLocalDateTime(double stamp);
DateTime ConverServerTimeToDisplay(double utcStamp);
DateTime ConvertDateTime(double stamp);

}  // namespace Corvane::TimeUtil
