// The machine that the game runs on: what it is, how it is connected, and the few things it does for the game.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/base/Enum.h"

namespace Platform {

enum class NetworkReachability { NotReachable, CarrierData, LocalAreaNetwork };
NAME_ENUM(NetworkReachability, NotReachable, CarrierData, LocalAreaNetwork)

enum class SystemLanguage { Unknown, Chinese, ChineseSimplified, ChineseTraditional, English, Japanese };
NAME_ENUM(SystemLanguage, Unknown, Chinese, ChineseSimplified, ChineseTraditional, English, Japanese)

// A number that the system does not tell is 0.
struct DeviceFacts {
    std::string model;
    std::string graphicsName;  // Empty unless the host knows it.
    int memoryMegabytes = 0;
    int processorMegahertz = 0;
    int processorCount = 0;
    SystemLanguage language = SystemLanguage::Unknown;
};

namespace Device {

// Read from the system at first use. The host may correct them before the game starts.
DeviceFacts& Facts();

// The language of a locale name such as "zh_TW.UTF-8".
SystemLanguage LanguageOfLocale(std::string_view locale);

// 32 hexadecimal digits, drawn once and kept in the data folder. Safe on any thread.
const std::string& UniqueId();

// Free space where the data folder lies; 0 when the system does not tell. Safe on any thread.
std::int64_t FreeBytes();
inline std::int64_t FreeMegabytes() { return FreeBytes() >> 20; }
// Reports this much from now on, as a storage quota would. Nothing goes back to asking the system.
void SetFreeBytes(std::optional<std::int64_t> bytes);

// A desktop counts as being on a local network until the host says otherwise. Safe on any thread.
NetworkReachability Reachability();
void SetReachability(NetworkReachability reachability);

// Shows an http or https address in the browser. Addresses come from servers, so anything else is refused with an
// error line. False when nothing was opened.
bool OpenUrl(std::string_view url);
// When set, takes the checked address in place of the system's browser.
inline std::function<bool(const std::string& url)> browser;

// The screen stays on from now on, however long nobody touches it.
void KeepScreenOn();

// One short vibration, on a host that has set a motor.
void Vibrate();
inline std::function<void()> vibrationMotor;

}  // namespace Device
}  // namespace Platform
