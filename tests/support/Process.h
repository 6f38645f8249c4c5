// Another program, started by the test: its output goes to a file of the test's own, shown when the test fails. Its
// error lines count for the test as the test's own do (see ExpectErrors).
#pragma once

#include <sys/resource.h>
#include <sys/types.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace Testing {

// Other programs keep real time: checks `done` every 50 ms, and false after 90 s.
[[nodiscard]] bool Eventually(const std::function<bool()>& done);

class Process {
public:
    // The first word names the program; it is searched for in PATH when it holds no slash.
    explicit Process(std::vector<std::string> words);
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;
    // Ends the program with SIGTERM if it still runs.
    ~Process();

    // False once the program has ended.
    bool Running();
    // Sends the signal and returns at once: SIGSTOP holds the program still, and SIGCONT lets it go on.
    void Signal(int signal) const;
    // Sends the signal (none with 0) and waits for the end. The exit status; -1 when a signal ended the program.
    int Finish(int signal = 0);

    // Standard output and standard error so far.
    std::string Output() const;
    double ProcessorSeconds() const;
    // The most memory that the program held at once, once it has ended.
    std::int64_t PeakMegabytes() const { return peakKilobytes / 1024; }

private:
    void Ended(const rusage& usage);

    static inline int count = 0;
    std::string name;
    Engine::Path log;
    pid_t id = 0;  // 0 once the program has ended and been waited for.
    int status = 0;
    std::int64_t peakKilobytes = 0;
};

// Work that a test has done in a process of its own, so that it can kill it: this test program started again, on the
// data folder of the test that starts it. Define one at namespace scope; what it returns is the exit status.
class ChildRun {
public:
    using Body = std::function<int(const std::vector<std::string>& arguments)>;

    static constexpr std::string_view flag = "--child";

    ChildRun(std::string name, Body body);

    // The words that start it with these arguments, for Process.
    std::vector<std::string> Command(const std::vector<std::string>& arguments = {}) const;

    // In the started program, on its test's folders: runs the named work and shuts the game down.
    static int Run(const std::string& name, const std::vector<std::string>& arguments);

private:
    std::string name;
};

// A program of this build, in bin/.
std::string Program(std::string_view name);

}  // namespace Testing
