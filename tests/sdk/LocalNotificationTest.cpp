/*
 * Checks the reminders that the game schedules on a pause: the tests set a test clock, drive the
 * pause hook or the platform layer, and read the pending list back. New reminders and the entries
 * of notifications.json both come back through Pending(), so the same call shows what was
 * scheduled, what was stored and what was dropped. Due times are local wall-clock times, so a test
 * that compares them with a fixed hour sets the clock first.
 */
#include "app/AppManager.h"
#include "engine/Application.h"
#include "platform/notifications/LocalNotifications.h"
#include "sdk/notification/LocalNotification.h"
#include "support/Game.h"
#include "support/Harness.h"

#include <fmt/format.h>
#include <gmock/gmock.h>

namespace {

using namespace std::chrono;
using testing::ElementsAre;
using testing::IsEmpty;

// Sets the local wall clock; the tests' zone is UTC+8.
void SetLocalTime(int month, int day, int hour, int minute, milliseconds more = {}) {
    const local_days date{year{2025} / month / day};
    const auto local = date + hours(hour) + minutes(minute) + more;
    // The test clock takes UTC, so eight hours come off: 10:00 on 3 March is set as 02:00 UTC.
    Testing::Clock().SetUtcNow(Engine::UtcTime(local.time_since_epoch() - hours(8)));
}

// How long after now each pending reminder is due.
std::vector<minutes> Delays() {
    std::vector<minutes> delays;
    // Rounding goes down, so a reminder that is early by a fraction of a second shows up as a
    // whole minute less.
    for (const auto& note : Platform::LocalNotifications::Pending())
        delays.push_back(floor<minutes>(note.due - Engine::Clock::LocalNow()));
    return delays;
}

TEST(Reminders, APauseSchedulesTwoForTomorrowAndAResumeCancelsThem) {
    SetLocalTime(3, 3, 10, 0);
    LocalNotification::DoOnApplicationPause(true);
    // From 10:00 to 11:45 on the next day is 25 h 45 min, and to 19:35 it is 33 h 35 min.
    EXPECT_THAT(Delays(), ElementsAre(hours(25) + minutes(45), hours(33) + minutes(35)));
    const auto pending = Platform::LocalNotifications::Pending();
    EXPECT_EQ(pending[0].title, "QUEND计划");
    EXPECT_EQ(pending[0].smallIcon, Platform::NotificationIcon::Bell);
    EXPECT_EQ(pending[0].smallIconColor.b, 1);

    LocalNotification::DoOnApplicationPause(false);
    EXPECT_THAT(Delays(), IsEmpty());

    // One minute before midnight, tomorrow is the day that is about to begin: 23:59 to 11:45 is 11
    // h 46 min.
    SetLocalTime(3, 3, 23, 59);
    LocalNotification::DoOnApplicationPause(true);
    EXPECT_EQ(Delays().front(), hours(11) + minutes(46));
}

// At 10:00:00.400 the delay until 11:45 is 25:44:59.6. Cut down to whole seconds, it would end
// before 11:45:00.
TEST(Reminders, AreNotDueBeforeTheirTimeWhenThePauseFallsBetweenTwoSeconds) {
    SetLocalTime(3, 3, 10, 0, milliseconds(400));
    LocalNotification::DoOnApplicationPause(true);
    const Engine::LocalTime due = Platform::LocalNotifications::Pending().at(0).due;
    EXPECT_EQ(due, Engine::LocalTime(local_days{year{2025} / 3 / 4} + hours(11) + minutes(45)));
}

// The device counts a delay in real seconds, and the clocks there go back from 03:00 to 02:00 on 2026-10-25.
TEST(Reminders, SetBeforeTheAutumnChangeComeAtTheTimeThatTheyName) {
    setenv("TZ", "Europe/Berlin", 1);
    // Makes the C library take up the TZ value just set, so that local times follow the Berlin
    // rules.
    tzset();
    const auto local = [](int day, minutes time) { return Engine::LocalTime(local_days{2026y / 10 / day} + time); };
    std::vector<Engine::LocalTime> dues;
    const auto pending = [&] {
        dues.clear();
        for (const auto& note : Platform::LocalNotifications::Pending()) dues.push_back(note.due);
        return dues;
    };

    // 20:00 on the eve, in summer time: 16:45 of real time until 11:45.
    Testing::Clock().SetUtcNow(Engine::UtcTime(sys_days{2026y / 10 / 24} + 18h));
    // Subtracting the wall-clock readings would give only 15 h 45 min, and the first reminder
    // would come at 10:45.
    LocalNotification::DoOnApplicationPause(true);
    EXPECT_THAT(pending(), ElementsAre(local(25, 11h + 45min), local(25, 19h + 35min)));

    // An hour from 02:30 in summer time is 02:30 again.
    LocalNotification::CleanNotification();
    // 00:30 UTC is 02:30 in summer time. The change comes at 01:00 UTC, so 01:30 UTC is 02:30 in
    // winter time.
    Testing::Clock().SetUtcNow(Engine::UtcTime(sys_days{2026y / 10 / 25} + 30min));
    Platform::LocalNotifications::SendWithAppIcon(hours(1), "t", "m", {}, Platform::NotificationIcon::Bell);
    EXPECT_THAT(pending(), ElementsAre(local(25, 2h + 30min)));
}

TEST(Reminders, OnlyTheFiveTextsAppear) {
    std::set<std::string> texts;
    // If the five texts are equally likely, 60 draws miss one of them with a chance of about 5 ×
    // 0.8^60, less than 1 in 100,000.
    for (int i = 0; i < 60; ++i) texts.insert(LocalNotification::RangeMessage());
    EXPECT_EQ(texts.size(), 5u);
    EXPECT_FALSE(texts.contains("快消灭敌人！！！"));
}

TEST(Reminders, AnInvalidTimeSchedulesNothing) {
    Testing::ExpectErrors({"提醒时间无效"});
    // Each pair lies just outside the hours 0 to 23 or the minutes 0 to 59, and each logs one
    // error.
    for (const auto& [hour, minute] : {std::pair{24, 0}, {11, 60}, {-1, 0}})
        LocalNotification::NotificationMessage("t", "m", hour, minute, false);
    EXPECT_THAT(Delays(), IsEmpty());
    EXPECT_EQ(Testing::Errors().size(), 3u);
}

// Only a reminder that is whole and within range is kept; the next one still gets a higher id.
TEST(Reminders, WithValuesOutOfRangeAreDroppedWithAWarning) {
    // Takes the numbers as text, so that forms such as 1e10 and 7.5 reach the file exactly as
    // written. Doubled braces stand for single ones in the format string.
    const auto entry = [](std::string_view id, std::string_view due, std::string_view red = "0") {
        return fmt::format(R"({{"id":{},"title":"t","text":"m","dueLocalSeconds":{},"smallIconColor":[{},0,1,1],)"
                           R"("smallIcon":"Bell"}})",
                           id, due, red);
    };
    // Only the first entry is kept. 2147483647 is the largest int and leaves no higher id, 1e10
    // does not fit an int, and 7.5 is not whole. The due times are too large, both as a float and
    // as an integer, or negative. The last two have a colour beyond the range of a float and
    // absent fields.
    const std::string entries[] = {
        entry("7", "1741000000"),
        entry("2147483647", "1741000000"),
        entry("1e10", "1741000000"),
        entry("7.5", "1741000000"),
        entry("8", "1e18"),
        entry("8", "1000000000000000000"),
        entry("8", "-1"),
        entry("8", "1741000000", "1e300"),
        R"({"id":8,"title":"t"})",
    };
    std::string file = "[";
    for (const auto& text : entries) file += text + ",";
    // Each entry was added with a comma after it, and the last comma becomes the closing bracket.
    file.back() = ']';
    Engine::WriteFileAtomically(Engine::Application::persistentDataDir / "notifications.json", file);

    const auto pending = Platform::LocalNotifications::Pending();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].id, 7);
    EXPECT_EQ(pending[0].due, Engine::LocalTime(seconds(1741000000)));
    EXPECT_TRUE(Testing::Logged("8 reminders of "));
    // The highest kept id is 7, so 8 comes next, although dropped entries carried that id too.
    EXPECT_EQ(Platform::LocalNotifications::SendWithAppIcon(hours(1), "t", "m", {}, Platform::NotificationIcon::Bell),
              8);
}

// The id before the last one is read, and the next reminder takes the lowest free id, which is read back too.
TEST(Reminders, AfterTheLastIdButOneTakeTheLowestFreeId) {
    Engine::WriteFileAtomically(
        Engine::Application::persistentDataDir / "notifications.json",
        std::string_view(R"([{"id":1,"title":"t","text":"m","dueLocalSeconds":1741000000,)"
                         R"("smallIconColor":[0,0,1,1],"smallIcon":"Bell"},)"
                         R"({"id":2147483646,"title":"t","text":"m","dueLocalSeconds":1741000000,)"
                         R"("smallIconColor":[0,0,1,1],"smallIcon":"Bell"}])"));
    // One more than 2147483646 would be an id that is dropped on reading, so the numbering falls
    // back to 2, the first gap after 1.
    EXPECT_EQ(Platform::LocalNotifications::SendWithAppIcon(hours(1), "t", "m", {}, Platform::NotificationIcon::Bell),
              2);
    EXPECT_EQ(Platform::LocalNotifications::Pending().size(), 3u);
    EXPECT_FALSE(Testing::Logged("out of range"));
}

TEST(Reminders, FollowTheGameToTheBackgroundAndBack) {
    Testing::StartGame();
    Engine::Application::NotifyPause(true);
    EXPECT_EQ(Platform::LocalNotifications::Pending().size(), 2u);
    Engine::Application::NotifyPause(false);
    EXPECT_THAT(Platform::LocalNotifications::Pending(), IsEmpty());

    // Reminders left over are cleared whenever the game is entered.
    Engine::Application::NotifyPause(true);
    // No resume is sent after the second pause, so only entering the game can have cleared these
    // reminders.
    AppManager::Instance->ResetLoading();
    Testing::FinishLoading();
    EXPECT_THAT(Platform::LocalNotifications::Pending(), IsEmpty());
}

}  // namespace
