// Other programs, and this one started afresh in another mode.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace Bench {

class Process {
public:
    // What it prints goes to a pipe that Output reads. Each of `environment` is "NAME=value".
    explicit Process(const std::vector<std::string>& words, const std::vector<std::string>& environment = {});
    Process(const Process&) = delete;
    ~Process();

    // Reads to the end of its output, which it has when it ends.
    std::string Output();
    // The first line that it prints.
    std::string Line();
    // Signals it, if given a signal, and waits for it to end. The exit status; -1 when a signal ended it.
    int Finish(int signal = 0);
    double ProcessorSeconds() const;

private:
    pid_t id = 0;
    int output = -1;
    std::string buffer;
};

std::filesystem::path ThisProgram();

}  // namespace Bench
