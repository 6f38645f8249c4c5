/*
 * Checks conversions between dates and stamps in seconds, on a test clock that stands at noon in a
 * zone eight hours ahead of UTC. Two kinds of stamp occur: UTC stamps are Unix time, while local
 * stamps count the wall clock's reading as if it were UTC. Tests move the clock or change the zone
 * first and then compare the results, mostly as printed dates.
 */
#include "framework/time/TimeUtil.h"

#include <gmock/gmock.h>

#include "engine/base/Parse.h"
#include "save/server/ServerManager.h"
#include "support/Harness.h"

using namespace Corvane;
using namespace Corvane::TimeUtil;
using namespace std::chrono;
using namespace testing;

namespace {

constexpr std::int64_t UnixNow = 1715745600;  // 2024-05-15 12:00 in UTC+8

std::string Shown(double stamp) { return ConvertLocalDateTime(stamp).ToString(); }

TEST(TimeUtil, CountsLocalStampsByTheWallClock) {
    Testing::Clock().Advance(0.25);
    // 28800 seconds are the zone's eight hours; the quarter second is kept.
    EXPECT_EQ(timestemp(), UnixNow + 28800.25);
    EXPECT_EQ(GetUTCTimeStemp(DateTime::Now()), UnixNow + 0.25);
    EXPECT_EQ(ConverServerTimeToDisplay(UnixNow), DateTime(2024, 5, 15, 12));
    // ConvertDateTime takes the zone off a local stamp, so noon here comes out as 04:00, the UTC
    // reading. The next line leads from there back to Unix time.
    EXPECT_EQ(ConvertDateTime(timestemp()).ToString("yy/MM/dd-HH:mm:ss.fff"), "24/05/15-04:00:00.250");
    EXPECT_EQ(GetUTCTimeStemp(ConvertDateTime(timestemp())), UnixNow + 0.25);
    EXPECT_EQ(Shown(GetZeroZeroOneTimeStemp()), "2024/5/15 0:00:01");
    EXPECT_EQ(Shown(GetEighteenTimeStemp()), "2024/5/15 18:00:00");
}

TEST(TimeUtil, FindsTheNextMidnightMondayAndSeason) {
    EXPECT_EQ(GetMidnightTimeStemp(86399), 86400);
    // A stamp that is itself a midnight moves on by a whole day.
    EXPECT_EQ(GetMidnightTimeStemp(86400), 2 * 86400);
    // Thirteen hours on it is the next day here, but not yet in UTC.
    EXPECT_EQ(Shown(GetMidnightLocalTimeStemp(UnixNow + 13 * 3600)), "2024/5/17 0:00:00");

    // These days are a Sunday, a Monday and a Friday. A Monday does not count as its own next
    // Monday, so the 26th leads to 2 January.
    for (const auto& [today, monday] : {std::pair{2022y / 12 / 25, "2022/12/26 0:00:00"},
                                        {2022y / 12 / 26, "2023/1/2 0:00:00"},
                                        {2022y / 12 / 30, "2023/1/2 0:00:00"}}) {
        // Seven hours before midnight UTC is 1:00 on the given day here, while UTC still has the
        // day before. Reckoning by the UTC date would take Monday the 26th for a Sunday.
        Testing::Clock().SetUtcNow(sys_days(today) - 7h);
        EXPECT_EQ(Shown(GetNextWeekZeroTimeStemp()), monday);
        EXPECT_EQ(Shown(GetNextWeekZeroTimeStemp(std::llround(GetUTCTimeStemp(DateTime::Now())))), monday);
    }
    // The clock still stands at 30 December from the last round of the loop.
    EXPECT_EQ(Shown(GetMidnightTimeStemp()), "2022/12/31 0:00:00");
    EXPECT_EQ(Shown(GetNextSeasonTime()), "2023/1/1 20:00:00");
}

TEST(TimeUtil, FollowsSummerTimeExceptInConvertDateTime) {
    // This rule puts the zone one hour ahead of UTC in winter and two in summer. tzset() makes the
    // C library take up the changed variable.
    setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    tzset();
    // Half an hour before the clocks go forward.
    EXPECT_EQ(DateTime(2024, 3, 31, 1, 30).ToUniversalTime(), DateTime(2024, 3, 31, 0, 30));
    EXPECT_EQ(DateTime(2024, 7, 1, 12).ToUniversalTime(), DateTime(2024, 7, 1, 10));
    // Just the zone's standard hour is taken off, so noon in July gives 11:00 and not the 10:00 of
    // the line above.
    EXPECT_EQ(ConvertDateTime(GetTimeStemp(DateTime(2024, 7, 1, 12))), DateTime(2024, 7, 1, 11));
}

TEST(TimeUtil, ReadsOnlyTheExactZoneText) {
    EXPECT_EQ(GetUTCTimeStempFromTimeZoneString("2021/6/1 20+8:00:00"), 1622548800);
    EXPECT_EQ(GetUTCTimeStempFromTimeZoneString("2021/06/01 01-11:00:05"), 1622548805);
    // Refused are an empty text, a missing zone, a day that February lacks, a one-digit hour, a
    // trailing space and hour 24.
    for (const char* text : {"", "2021/6/1 20:00:00", "2021/2/30 20+8:00:00", "2021/6/1 8+8:00:00",
                             "2021/6/1 20+8:00:00 ", "2021/6/1 24+8:00:00"}) {
        EXPECT_THROW(GetUTCTimeStempFromTimeZoneString(text), Engine::FormatError) << text;
    }
}

TEST(TimeUtil, DistrustsAClockThreeHoursOrMoreAheadOfTheServer) {
    EXPECT_FALSE(isLocalTimeValid(0));
    // The server's stamp is in milliseconds. Until one is set, the check answers false.
    ServerManager::Instance().SetCurServerTimeStamp(UnixNow * 1000);
    // 0 asks about the device's own clock, as the jump to 2040 below shows. Being far behind the
    // server is accepted, and 10799 is one second short of three hours.
    EXPECT_TRUE(isLocalTimeValid(0) && isLocalTimeValid(1) && isLocalTimeValid(UnixNow + 10799));
    EXPECT_FALSE(isLocalTimeValid(UnixNow + 10800) || isLocalTimeValid(INT64_MAX));
    Testing::Clock().SetUtcNow(sys_days(2040y / 1 / 1));
    EXPECT_FALSE(isLocalTimeValid(0));
}

TEST(TimeUtil, LogsStampsBeyondTheCalendar) {
    Testing::ExpectErrors({"the date is not in the calendar", "ConverServerTimeToDisplay"});
    EXPECT_EQ(GetMidnightTimeStemp(INT64_MAX), 0);
    EXPECT_EQ(ConvertLocalDateTime(std::nan("")), DateTime(1, 1, 1));
    // 2.6e11 seconds are some 8,200 years, which leads past the year 9999. Such input is logged
    // and answered with a fallback instead of an exception.
    EXPECT_EQ(ConverServerTimeToDisplay(2.6e11), DateTime());
    EXPECT_THAT(Testing::Errors(), SizeIs(4));
}

}  // namespace
