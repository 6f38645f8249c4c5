#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/Forever.h"
#include "engine/base/TypeName.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
};

}  // namespace

void WriteToStandardError(LogType type, std::string_view text) {
    constexpr const char* labels[] = {"info", "warning", "error"};
    while (text.ends_with('\n')) text.remove_suffix(1);
    const std::string line = fmt::format("[{}] {}\n", labels[static_cast<int>(type)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteLog(LogType type, std::string_view text) {
    auto& log = Forever<LogState>();
    const std::lock_guard lock(log.mutex);
    log.sink ? log.sink(type, text) : WriteToStandardError(type, text);
}

void SetLogSink(LogSink sink) {
    auto& log = Forever<LogState>();
    const std::lock_guard lock(log.mutex);
    log.sink = std::move(sink);
}

void LogCurrentException() {
    try {
        throw;
    } catch (const std::exception& error) {
        WriteLog(LogType::Error, fmt::format("{}: {}", TypeName(typeid(error)), error.what()));
    } catch (...) {
        WriteLog(LogType::Error, "unknown exception");
    }
}

}  // namespace Engine
