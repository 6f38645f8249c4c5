/*
 * Passes log text from WriteLog, which fits it, through WriteFitLog, which may note or hold it, to
 * Write, which hands it to the sink. All threads share the sink and its mutex, while the chain of
 * ErrorNotes belongs to one thread and takes no lock. GuardRepeating uses that chain to compare a
 * run's errors with the last failure before it lets held lines through.
 */
#include "engine/base/Log.h"

#include <cstdio>
#include <iterator>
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

thread_local ErrorNotes* noting = nullptr;

void Write(LogType type, std::string_view text) {
    auto& log = Forever<LogState>();
    const std::lock_guard lock(log.mutex);
    // The lock stays held during the call, so sink calls never overlap, and a sink that logged
    // would lock the same mutex again.
    log.sink ? log.sink(type, text) : WriteToStandardError(type, text);
}

}  // namespace

// For a text that FitForLog has made fit already, which a second pass would cut again.
void WriteFitLog(LogType type, std::string_view text) {
    if (ErrorNotes* notes = noting) {
        if (type == LogType::Error) notes->lines.emplace_back(text);
        if (notes->held) return void(notes->held->emplace_back(type, text));
    }
    Write(type, text);
}

void WriteToStandardError(LogType type, std::string_view text) {
    constexpr const char* labels[] = {"info", "warning", "error"};
    while (text.ends_with('\n')) text.remove_suffix(1);
    const std::string line = fmt::format("[{}] {}\n", labels[static_cast<int>(type)], text);
    std::fwrite(line.data(), 1, line.size(), stderr);
}

// The notes form a stack through `outer`, so they must end in reverse order on the thread that
// made them.
ErrorNotes::ErrorNotes() : outer(std::exchange(noting, this)) {}
ErrorNotes::~ErrorNotes() { noting = outer; }

std::vector<std::string> ErrorNotes::TakeAfter(std::size_t count) {
    // `count` must not exceed Count(), or the iterator passes the end.
    const auto first = lines.begin() + static_cast<std::ptrdiff_t>(count);
    std::vector<std::string> taken(std::make_move_iterator(first), std::make_move_iterator(lines.end()));
    lines.erase(first, lines.end());
    return taken;
}

void WriteLog(LogType type, std::string_view text) {
    std::string storage;
    WriteFitLog(type, FitForLog(text, LineLimit, storage));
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
    // After a failed run the lines are held until the run ends, since only then is it known whether they repeat that
    // failure.
    const bool holding = !last.errors.empty();
    std::vector<std::pair<LogType, std::string>> held;
    std::vector<std::string> errors;
    bool ran = false;
    {
        ErrorNotes notes;
        if (holding) notes.held = &held;
        ran = Guard(call);
        errors = notes.TakeAfter(0);
    }

    const bool repeated = !ran && holding && errors == last.errors;
    // Comes before the held lines and before `last` is replaced, so the count follows the failure
    // it belongs to. With runs that fail alike three times and then succeed, the first is written,
    // `repeats` reaches 2, and the fourth run writes that 2.
    if (!repeated) EndRepeats(last);
    for (const auto& [type, text] : held) {
        if (!repeated || type != LogType::Error) WriteFitLog(type, text);
    }
    if (repeated) {
        ++last.repeats;
    } else {
        last = {.errors = ran ? std::vector<std::string>() : std::move(errors)};
    }
    return ran;
}

void EndRepeats(const RepeatedFailure& last) {
    if (last.repeats > 0) {
        WriteLog(LogType::Warning, fmt::format("the failure above repeated {} more times", last.repeats));
    }
}

}  // namespace Engine
