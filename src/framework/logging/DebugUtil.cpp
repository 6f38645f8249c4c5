#include "framework/logging/DebugUtil.h"

#include "framework/logging/Logger.h"
#include "framework/time/DateTime.h"

namespace RkUtils {
namespace {

std::string TimeOfDay() { return Corvane::DateTime::Now().ToString("HH:mm:ss.fff"); }

}  // namespace

void DebugUtil::EngineLog(std::string_view log, Engine::LogType type) {
    const std::string line = Engine::Format("<{0}>{1}\n", TimeOfDay(), log);
    switch (type) {
        case Engine::LogType::Info: return Logger::Log(line);
        case Engine::LogType::Warning: return Logger::LogWarning(line);
        case Engine::LogType::Error: return Logger::LogError(line);
    }
}

bool DebugUtil::IsShown(LogMask mask) {
    const int shown = showMask;
    return shown < 0 || (shown >> (static_cast<int>(mask) & 31) & 1) != 0;
}

void DebugUtil::Fail(std::string_view message) {
    throw AssertionError(Engine::Format("<Assert :{0}>{1}", TimeOfDay(), message));
}

}  // namespace RkUtils
