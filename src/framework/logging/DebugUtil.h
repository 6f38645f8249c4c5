// The channel logger: lines with the local time in front, channels that can be hidden, and asserts that throw. A text
// is read as a "{0}" format only when arguments follow it.
#pragma once

#include <atomic>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/base/Format.h"
#include "engine/base/Log.h"

namespace RkUtils {

// The numbered channels are for developers to pick one each.
enum class LogMask { COMMON, NETWORK, CHANNEL2, CHANNEL3, CHANNEL4, CHANNEL5, CHANNEL6, CHANNEL7 };

class AssertionError : public std::logic_error {
public:
    using logic_error::logic_error;
};

class DebugUtil {
public:
    static inline std::atomic<bool> isLog = true;
    static inline std::atomic<int> showMask = -1;  // One bit for each channel; any negative value shows them all.

    template <class Message, class... Args>
    requires(!std::same_as<Message, LogMask>) static void Log(const Message& log, const Args&... args) {
        if (isLog) EngineLog(Fill(log, args...), Engine::LogType::Info);
    }
    template <class... Args>
    static void Log(LogMask mask, const Engine::FormatArg& log, const Args&... args) {
        if (IsShown(mask)) Log(log, args...);
    }
    template <class... Args>
    static void LogWithTag(LogMask mask, const Engine::FormatArg& tag, const Engine::FormatArg& log,
                           const Args&... args) {
        Log(mask, "[" + tag.Text() + "]" + log.Text(), args...);
    }
    // An information line with a warning tag.
    template <class... Args>
    static void LogWarning(LogMask mask, const Engine::FormatArg& log, const Args&... args) {
        LogWithTag(mask, "警告", log, args...);
    }
    template <class... Args>
    static void LogError(const Engine::FormatArg& log, const Args&... args) {
        EngineLog(Fill(log, args...), Engine::LogType::Error);
    }
    static void EngineLog(std::string_view log, Engine::LogType type);

    // Throws AssertionError when `result` is false.
    template <class... Args>
    static void Assert(bool result, const Engine::FormatArg& message = "", const Args&... args) {
        if (!result) Fail(Fill(message, args...));
    }

private:
    template <class... Args>
    static std::string Fill(const Engine::FormatArg& log, const Args&... args) {
        return sizeof...(args) == 0 ? log.Text() : Engine::Format(log.Text(), args...);
    }
    static bool IsShown(LogMask mask);
    [[noreturn]] static void Fail(std::string_view message);
};

}  // namespace RkUtils
