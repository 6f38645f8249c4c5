// The engine's log, and the guard that keeps one failing callback from ending the frame. Safe on any thread.
#pragma once

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {

enum class LogType { Info, Warning, Error };

// A text may have several lines. Text from outside (replies, files, names) goes in through EscapeControls, so that
// it cannot start a line of its own; here every control character but the line break and the tab is escaped as
// well, and a line is cut after LineLimit bytes, with a note of how much was left out.
inline constexpr std::size_t LineLimit = 4096;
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

// What the last run of a call that is made again and again (once a frame, say) wrote when it failed.
struct RepeatedFailure {
    std::vector<std::string> errors;  // Its error lines, in order; empty once the call has run to its end.
    int repeats = 0;                  // Later runs that failed with just these lines and wrote none of them.
};

// While one lives, the error lines that this thread writes are noted in it as well, until a later one on the thread
// takes over for its own life. A caller that makes many calls in a row learns the lines of one that failed from the
// count before it, at no cost for those that run to their end.
class ErrorNotes {
public:
    ErrorNotes();
    ~ErrorNotes();
    ErrorNotes(const ErrorNotes&) = delete;
    ErrorNotes& operator=(const ErrorNotes&) = delete;

    std::size_t Count() const { return lines.size(); }
    // The lines noted after the first `count`, which it then forgets.
    std::vector<std::string> TakeAfter(std::size_t count);

private:
    friend void WriteFitLog(LogType type, std::string_view text);
    friend bool GuardRepeating(const std::function<void()>& call, RepeatedFailure& last);

    std::vector<std::string> lines;
    // Set for a run of GuardRepeating after a failed one: every line is kept back here rather than written.
    std::vector<std::pair<LogType, std::string>>* held = nullptr;
    ErrorNotes* outer;
};

// Runs `call` like Guard. A run that fails with the same error lines as the one before, which `last` describes, writes
// none of them: a failure that repeats every frame is written once, and once more when it changes or ends, with the
// number of repeats. Lines of other kinds are written either way. `last` then describes this run.
bool GuardRepeating(const std::function<void()>& call, RepeatedFailure& last);
// For a call that will not run again: writes the number of repeats that `last` has not written yet.
void EndRepeats(const RepeatedFailure& last);

}  // namespace Engine
