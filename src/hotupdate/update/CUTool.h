// The update log: while the manager's log switch is on, every line goes to "update_log.txt" in the persistent data
// folder, to the information log and to an in-memory copy. Safe on any thread: workers and the downloader's
// installers write to it too.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Format.h"

namespace Corvane::HotUpdate {

class CUTool {
public:
    static void Init(Engine::Path path);
    // Only while CUManager::isLog is true.
    template <class... Args>
    static void Log(std::string_view format, const Args&... args) {
        if (IsOn()) WriteLine(Engine::Format(format, args...));
    }
    // Always, to the error log.
    template <class... Args>
    static void LogError(std::string_view format, const Args&... args) {
        WriteError(Engine::Format(format, args...));
    }
    // Every line logged since the start.
    static std::string GetString();
    static Engine::Path SavePath();

private:
    static bool IsOn();
    static void WriteLine(const std::string& line);
    static void WriteError(const std::string& line);
};

// Byte counts for people: "1024B", "1K", "7M".
class Utils {
public:
    static std::string GetUnitString(std::int64_t x);
    static std::string GetUnitString(std::int64_t x, int exp);
    static bool IsNext(double x) { return x / 1'024 > 1; }
};

}  // namespace Corvane::HotUpdate
