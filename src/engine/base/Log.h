// The engine's log, and the guard that keeps one failing callback from ending the frame. Safe on any thread.
#pragma once

#include <exception>
#include <functional>
#include <string_view>
#include <utility>

namespace Engine {

enum class LogType { Info, Warning, Error };

void WriteLog(LogType type, std::string_view text);

// Lines go to standard error until another sink is set; an empty sink restores that. The sink must not log.
using LogSink = std::function<void(LogType, std::string_view)>;
void SetLogSink(LogSink sink);
void WriteToStandardError(LogType type, std::string_view text);

// Logs the exception being handled as an error. Call it from a catch block.
void LogCurrentException();

// Runs `call` and logs what it throws. True when it ran to its end.
template <class Call>
bool Guard(Call&& call) {
    try {
        std::forward<Call>(call)();
        return true;
    } catch (...) {
        LogCurrentException();
        return false;
    }
}

}  // namespace Engine
