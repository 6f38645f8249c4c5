#include "engine/base/Log.h"

#include <cstdio>
#include <mutex>

#include <fmt/format.h>

#include "engine/base/Forever.h"
#include "engine/base/Strings.h"
#include "engine/base/TypeName.h"

namespace Engine {
namespace {

struct LogState {
    std::mutex mutex;
    LogSink sink;
};

// The lines of one run of GuardRepeating on this thread. After a failed run they are held until the run ends, since
// only then is it known whether they repeat that failure.
struct Capture {
    bool holding = false;
    std::vector<std::pair<LogType, std::string>> held;
    std::vector<std::string> errors;
    Capture* outer = nullptr;
};

thread_local Capture* capturing = nullptr;

void Write(LogType type, std::string_view text) {
    auto& log = Forever<LogState>();
    const std::lock_guard lock(log.mutex);
    log.sink ? log.sink(type, text) : WriteToStandardError(type, text);
}

}  // namespace

void WriteToStandardError(LogType type, std::string_view text) {
    constexpr const char* labels[] = {"info", "warning", "error"};
    while (text.ends_with('\n')) text.remove_suffix(1);
    const std::string line = fmt::format("[{}] {}\n", labels[static_cast<int>(type)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

void WriteLog(LogType type, std::string_view text) {
    std::string storage;
    text = FitForLog(text, LineLimit, storage);
    if (Capture* capture = capturing) {
        if (type == LogType::Error) capture->errors.emplace_back(text);
        if (capture->holding) return void(capture->held.emplace_back(type, text));
    }
    Write(type, text);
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
        WriteLog(LogType::Error, fmt::format("{}: {}", TypeName(typeid(error)), EscapeControls(error.what())));
    } catch (...) {
        WriteLog(LogType::Error, "unknown exception");
    }
}

bool GuardRepeating(const std::function<void()>& call, RepeatedFailure& last) {
    Capture capture{.holding = !last.errors.empty(), .outer = capturing};
    capturing = &capture;
    const bool ran = Guard(call);
    capturing = capture.outer;

    const bool repeated = !ran && capture.holding && capture.errors == last.errors;
    if (!repeated) EndRepeats(last);
    for (const auto& [type, text] : capture.held) {
        if (!repeated || type != LogType::Error) WriteLog(type, text);
    }
    if (repeated) {
        ++last.repeats;
    } else {
        last = {.errors = ran ? std::vector<std::string>() : std::move(capture.errors)};
    }
    return ran;
}

void EndRepeats(const RepeatedFailure& last) {
    if (last.repeats > 0) {
        WriteLog(LogType::Warning, fmt::format("the failure above repeated {} more times", last.repeats));
    }
}

}  // namespace Engine
