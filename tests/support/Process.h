// Another program, started by the test: its output goes to a file of the test's own, shown when the test fails.
#pragma once

#include <sys/types.h>

#include <functional>
#include <string>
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

    // Sends the signal (none with 0) and waits for the end. The exit status; -1 when a signal ended the program.
    int Finish(int signal = 0);

    // Standard output and standard error so far.
    std::string Output() const;
    double ProcessorSeconds() const;

private:
    static inline int count = 0;
    Engine::Path log;
    pid_t id = 0;
};

// A program of this build, in bin/.
std::string Program(std::string_view name);

}  // namespace Testing
