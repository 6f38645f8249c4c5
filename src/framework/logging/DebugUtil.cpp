#include "framework/logging/DebugUtil.h"

#include "engine/base/Clock.h"
#include "framework/logging/Logger.h"

namespace RkUtils {
namespace {

std::string TimeOfDay() {
    using namespace std::chrono;
    const auto now = floor<milliseconds>(Engine::Clock::LocalNow());
    const hh_mm_ss time(now - floor<days>(now));
    return Engine::Format("{0:00}:{1:00}:{2:00}.{3:000}", time.hours().count(), time.minutes().count(),
                          time.seconds().count(), time.subseconds().count());
}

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
