// The facade through which all game code logs. A message is anything that Engine::Format takes as an argument, and the
// ...Format forms take "{0}" texts. Safe on any thread.
#pragma once

#include <atomic>
#include <exception>
#include <string_view>

#include "engine/base/Format.h"
#include "engine/base/Math.h"

namespace Logger {

// While false, only errors are written.
inline std::atomic<bool> printLog = true;

void Log(const Engine::FormatArg& message);
void LogWarning(const Engine::FormatArg& message);
void LogError(const Engine::FormatArg& message);
void LogException(const std::exception& e);

template <class... Args>
void LogFormat(std::string_view message, const Args&... args) {
    if (printLog) Log(Engine::Format(message, args...));
}
template <class... Args>
void LogWarningFormat(std::string_view format, const Args&... objects) {
    if (printLog) LogWarning(Engine::Format(format, objects...));
}
template <class... Args>
void LogErrorFormat(std::string_view format, const Args&... objects) {
    LogError(Engine::Format(format, objects...));
}

// Aids for an editor's view; in the running game neither has an effect.
inline void Assert(bool /*condition*/) {}
inline void DrawLine(Engine::Vec3 /*from*/, Engine::Vec3 /*to*/, Engine::Color /*color*/ = Engine::White) {}

}  // namespace Logger
