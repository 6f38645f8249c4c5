// The two reminders for the next day that wait while the game is in the background: scheduled on every pause,
// cancelled when the game comes back or starts. Main thread only.
#pragma once

#include <string>

#include "engine/base/Clock.h"

class LocalNotification {
public:
    static inline std::string tittle = "QUEND计划";
    static inline std::string content = "快消灭敌人！！！";  // Overwritten before each reminder.

    static void DoAwake();
    static void DoOnApplicationPause(bool _paused);
    static void CleanNotification();
    // One of the five reminder texts, at random.
    static std::string RangeMessage();
    // The first two schedule one reminder for tomorrow at that local time; an invalid time is logged and nothing is
    // scheduled. The third schedules one for the given local time, or a day later once that time has passed.
    // `isRepeatDay` has no effect: each reminder fires once.
    static void NotificationMessage(const std::string& title, const std::string& message, int hour, int minute,
                                    bool isRepeatDay);
    static void NotificationMessage(const std::string& title, const std::string& message, int hour, bool isRepeatDay);
    static void NotificationMessage(const std::string& title, const std::string& message, Engine::LocalTime newDate,
                                    bool isRepeatDay);
};
