#include "sdk/notification/LocalNotification.h"

#include <array>

#include "engine/base/Random.h"
#include "framework/logging/Logger.h"
#include "platform/notifications/LocalNotifications.h"

namespace {

using namespace std::chrono;

const std::array<std::string, 5> Messages{
    "帝国军已经突破QUEND护卫队的防线，我们需要你的支援！", "飞行员，新的物资补给已经送达，快回来领取",
    "帝国主力已经抵达战场，请求王牌飞行员出战！",          "警报，前方出现不明敌机，请立即起飞迎敌！",
    "糟糕，是帝国军的新型战机，请求王牌飞行员出战",
};

constexpr Platform::NotificationColor Blue{0, 0, 1, 1};

struct TimeOfDay {
    int hour;
    int minute;
};
constexpr TimeOfDay Noon{11, 45};
constexpr TimeOfDay Evening{19, 35};

}  // namespace

void LocalNotification::DoAwake() { Platform::LocalNotifications::CancelAll(); }

void LocalNotification::DoOnApplicationPause(bool _paused) {
    if (!_paused) return Platform::LocalNotifications::CancelAll();
    for (const TimeOfDay time : {Noon, Evening}) {
        content = RangeMessage();
        NotificationMessage(tittle, content, time.hour, time.minute, false);
    }
}

void LocalNotification::CleanNotification() { Platform::LocalNotifications::CancelAll(); }

std::string LocalNotification::RangeMessage() {
    const int number = Engine::Random::Range(1, static_cast<int>(Messages.size()) + 1);
    return Messages[number - 1];
}

void LocalNotification::NotificationMessage(const std::string& title, const std::string& message, int hour, int minute,
                                            bool isRepeatDay) {
    // Checked here: a date type would carry 25:00 over into the next day.
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        Logger::LogError(Engine::Format("提醒时间无效 {0}:{1}", hour, minute));
        return;
    }
    const auto today = floor<days>(Engine::Clock::LocalNow());
    const Engine::LocalTime tomorrow = today + days(1) + hours(hour) + minutes(minute);
    NotificationMessage(title, message, tomorrow, isRepeatDay);
}

void LocalNotification::NotificationMessage(const std::string& title, const std::string& message, int hour,
                                            bool isRepeatDay) {
    NotificationMessage(title, message, hour, 0, isRepeatDay);
}

void LocalNotification::NotificationMessage(const std::string& title, const std::string& message,
                                            Engine::LocalTime newDate, bool) {
    // The device counts the delay in real seconds, so it runs between moments, not between the times that the wall
    // clock shows: across a change of the clock those differ by the change.
    const Engine::UtcTime now = Engine::Clock::UtcNow();
    Engine::UtcTime due = Engine::Clock::UtcAt(newDate);
    if (due <= now) due = Engine::Clock::UtcAt(newDate + days(1));
    // Whole seconds, rounded up: a reminder may come a moment late, but never before its time.
    Platform::LocalNotifications::SendWithAppIcon(ceil<seconds>(due - now), title, message, Blue,
                                                  Platform::NotificationIcon::Bell);
}
