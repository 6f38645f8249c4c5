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
    // Each schedules one reminder for tomorrow at that local time. `isRepeatDay` has no effect: each fires once. An
    // invalid time is logged and nothing is scheduled.
    static void NotificationMessage(const std::string& title, const std::string& message, int hour, int minute,
                                    bool isRepeatDay);
    static void NotificationMessage(const std::string& title, const std::string& message, int hour, bool isRepeatDay);
    static void NotificationMessage(const std::string& title, const std::string& message, Engine::LocalTime newDate,
                                    bool isRepeatDay);
};
