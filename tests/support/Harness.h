// What every test starts with: a process of its own, an empty data folder, the built package, a clock that moves only
// when told to, and a log that can be read back.
#pragma once

#include <sys/resource.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Clock.h"
#include "engine/base/Files.h"

namespace Testing {

inline constexpr double FrameSeconds = 1.0 / 60;

// Starts at 2024-05-15 12:00 in the zone UTC+8, a Wednesday.
Engine::ManualClock& Clock();

// Each frame advances the clock by FrameSeconds. Nothing is drawn.
void RunFrames(int count = 1);
void RunFor(double seconds);
// Runs frames until `done` holds; false when it does not within that much game time.
[[nodiscard]] bool RunUntil(const std::function<bool()>& done, double seconds = 30);
// For work on other threads or sockets: runs frames with the clock held still, so that no time-out strikes, until
// `done` holds. False after 20 s of real time.
[[nodiscard]] bool Await(const std::function<bool()>& done);

// A folder of the test's own beside the data folder, removed afterwards.
Engine::Path ScratchDir();
// The folder that holds bin/ and package/.
Engine::Path BuildDir();

// Every line, and the error lines alone, since the start or the last ClearLog.
std::vector<std::string> LogLines();
std::vector<std::string> Errors();
// How many lines of any kind contain the text.
int CountLogged(std::string_view text);
inline bool Logged(std::string_view text) { return CountLogged(text) > 0; }
void ClearLog();

// A test fails when it logs an error line, up to the end of the game's shutdown after it, unless the line contains one
// of the texts named here for that test. ClearLog does not hide an error from this check.
void ExpectErrors(std::initializer_list<std::string_view> texts);

// Runs `read` on a thread of its own and, the moment that it has read `file` and closed it, renames `replacement` over
// `file`, as another program that writes the file would. Returns once `read` has.
void ReplaceOnceRead(const Engine::Path& file, const Engine::Path& replacement, const std::function<void()>& read);

// While one lives, no file of this process can grow: a write into any file fails, with "File too large", as it would
// on a full disk. Unlike a trap at a file's name, it catches a write whatever name it goes through.
class FullDisk {
public:
    FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;
    ~FullDisk();

private:
    rlimit before{};
};

// Counts the error lines in the output of another program, which a test started, as the test's own for that check.
// Process does so once the program has ended.
void CountErrorsOf(std::string_view program, std::string_view output);

}  // namespace Testing
