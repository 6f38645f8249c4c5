/*
 * Describes the machine from system files, the environment and SDL, and opens web addresses. The
 * facts and the id are worked out once and then kept, while free space is asked for at each call
 * unless the host has set a figure. Free space and reachability are atomics, so the host may
 * change them while other threads read.
 */
#include "platform/Device.h"

#include <sys/utsname.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <fstream>
#include <random>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/Application.h"
#include "engine/base/Forever.h"
#include "engine/base/Log.h"

namespace Platform::Device {
namespace {

// Marks that no figure has been set; a real size is not negative.
constexpr std::int64_t AskTheSystem = -1;
std::atomic<std::int64_t> reportedFreeBytes = AskTheSystem;
std::atomic<NetworkReachability> currentReachability = NetworkReachability::LocalAreaNetwork;

int ProcessorMegahertz() {
    int kilohertz = 0;
    // The kernel gives this in kilohertz, so 3600000 becomes 3600. A file that cannot be opened
    // fails the extraction and leads on to the fallback.
    if (std::ifstream("/sys/devices/system/cpu/cpu0/cpufreq/cpuinfo_max_freq") >> kilohertz) return kilohertz / 1000;
    // Virtual machines have no frequency scaling, and only name the present speed.
    std::ifstream info("/proc/cpuinfo");
    for (std::string line; std::getline(info, line);) {
        if (!line.starts_with("cpu MHz")) continue;
        return static_cast<int>(Engine::TryParse<float>(Engine::Split(line, ':').back()).value_or(0));
    }
    return 0;
}

std::string_view LocaleName() {
    // In the order in which the locale rules rank them. An empty variable counts as unset, so the
    // next one is tried.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        if (const char* value = std::getenv(variable); value && *value) return value;
    }
    return {};
}

struct SystemFacts : DeviceFacts {
    SystemFacts() {
        if (utsname system{}; uname(&system) == 0) model = fmt::format("{} {}", system.sysname, system.machine);
        memoryMegabytes = SDL_GetSystemRAM();
        processorMegahertz = ProcessorMegahertz();
        processorCount = SDL_GetCPUCount();
        language = LanguageOfLocale(LocaleName());
    }
};

struct KeptId {
    std::string text;

    KeptId() {
        const auto path = Engine::Application::persistentDataDir / "device-id";
        // An id is 32 characters; a larger file is no id of ours, and is replaced as an empty one is.
        constexpr std::uintmax_t MaxIdBytes = 4 << 10;
        Engine::Guard([&] { text = Engine::Trim(Engine::ReadTextFile(path, MaxIdBytes).value_or("")); });
        if (!text.empty()) return;
        std::random_device source;
        // Four words of 32 bits make the 32 digits. The zero padding keeps a small word such as
        // 1a2b at eight digits, 00001a2b.
        for (int word = 0; word < 4; ++word) text += fmt::format("{:08x}", source());
        // If the write fails, this run still uses the id, but the next start draws another.
        Engine::Guard([&] { Engine::WriteFileAtomically(path, text); });
    }
};

bool IsWebAddress(std::string_view url) {
    const std::string lower = Engine::ToLower(url);
    // Control characters are refused as well. They are compared as unsigned char, because a UTF-8
    // byte above 0x7F could otherwise be negative and pass for one.
    return (lower.starts_with("http://") || lower.starts_with("https://")) &&
           std::ranges::none_of(url, [](unsigned char c) { return c < ' ' || c == 0x7F; });
}

}  // namespace

DeviceFacts& Facts() { return Engine::Forever<SystemFacts>(); }

SystemLanguage LanguageOfLocale(std::string_view locale) {
    // "zh_TW.UTF-8" is cut to "zh_TW" and then to "zh". The full names are tested first, since the
    // bare language would match them too.
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::string_view language = name.substr(0, name.find('_'));
    if (name == "zh_CN" || name == "zh_SG") return SystemLanguage::ChineseSimplified;
    if (name == "zh_TW" || name == "zh_HK" || name == "zh_MO") return SystemLanguage::ChineseTraditional;
    if (language == "zh") return SystemLanguage::Chinese;
    if (language == "en") return SystemLanguage::English;
    return language == "ja" ? SystemLanguage::Japanese : SystemLanguage::Unknown;
}

const std::string& UniqueId() { return Engine::Forever<KeptId>().text; }

std::int64_t FreeBytes() {
    // Loaded once, so that a change from another thread cannot slip in between the test and the
    // return.
    if (const std::int64_t reported = reportedFreeBytes; reported != AskTheSystem) return reported;
    std::error_code error;
    const auto space = std::filesystem::space(Engine::Application::persistentDataDir, error);
    return error ? 0 : static_cast<std::int64_t>(space.available);
}

void SetFreeBytes(std::optional<std::int64_t> bytes) { reportedFreeBytes = bytes.value_or(AskTheSystem); }

NetworkReachability Reachability() { return currentReachability; }
void SetReachability(NetworkReachability reachability) { currentReachability = reachability; }

bool OpenUrl(std::string_view url) {
    const std::string address(Engine::Trim(url));
    if (!IsWebAddress(address)) {
        Engine::WriteLog(Engine::LogType::Error, "refused to open an address that is not http or https");
        return false;
    }
    if (browser) return browser(address);
    // The address reaches the desktop's opener as one argument; no command line is built from it.
    if (SDL_OpenURL(address.c_str()) == 0) return true;
    Engine::WriteLog(Engine::LogType::Error, fmt::format("cannot open the browser: {}", SDL_GetError()));
    return false;
}

void KeepScreenOn() { SDL_DisableScreenSaver(); }

void Vibrate() {
    if (vibrationMotor) vibrationMotor();
}

}  // namespace Platform::Device
