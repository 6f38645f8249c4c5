// Notifications that the device shows after a delay, also when the game is not running. The pending ones are kept in
// notifications.json of the data folder, each with the local time at which it is due; a desktop shows none of them.
// Main thread only.
#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Enum.h"

namespace Platform {

enum class NotificationIcon { Bell, Clock, Event, Heart, Message, Star };
NAME_ENUM(NotificationIcon, Bell, Clock, Event, Heart, Message, Star)

struct NotificationColor {
    float r = 0, g = 0, b = 0, a = 1;
};

struct PendingNotification {
    int id = 0;
    std::string title;
    std::string text;
    Engine::LocalTime due;
    NotificationColor smallIconColor;
    NotificationIcon smallIcon = NotificationIcon::Bell;
    bool withAppIcon = true;
};

namespace LocalNotifications {

// Shows the notification with the app's icon once the delay has passed. Gives its id.
int SendWithAppIcon(std::chrono::seconds delay, const std::string& title, const std::string& text,
                    NotificationColor smallIconColor, NotificationIcon smallIcon);
void CancelAll();

// What waits to be shown, soonest first, as the file holds it.
std::vector<PendingNotification> Pending();

}  // namespace LocalNotifications
}  // namespace Platform
