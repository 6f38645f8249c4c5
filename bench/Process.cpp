/*
 * Runs a program as a child process with its standard output on a pipe, and measures or ends it.
 * Line and Output read the pipe through one shared buffer, so what Line read beyond its newline is
 * handed out by the next call. Finish reaps the child and clears the id, after which another
 * Finish only returns -1.
 */
#include "Process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdlib>
#include <stdexcept>

namespace Bench {

Process::Process(const std::vector<std::string>& words, const std::vector<std::string>& environment) {
    int ends[2];
    if (pipe(ends) != 0) throw std::runtime_error("cannot make a pipe");
    id = fork();
    if (id < 0) throw std::runtime_error("cannot start " + words.at(0));
    if (id == 0) {
        // The child gets SIGTERM when its parent dies first, so it is not left running.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        close(ends[0]);
        close(ends[1]);
        for (const std::string& setting : environment) putenv(const_cast<char*>(setting.c_str()));
        std::vector<char*> arguments;
        for (const std::string& word : words) arguments.push_back(const_cast<char*>(word.c_str()));
        arguments.push_back(nullptr);
        execvp(arguments[0], arguments.data());
        // Reached only when execvp failed. _exit skips the exit handlers and stream buffers that
        // were copied from the parent.
        _exit(127);
    }
    // As long as the parent held a write end too, read would never report the end of the output.
    close(ends[1]);
    output = ends[0];
}

Process::~Process() {
    if (id > 0) Finish(SIGTERM);
    if (output >= 0) close(output);
}

std::string Process::Output() {
    char chunk[4096];
    for (ssize_t read; (read = ::read(output, chunk, sizeof chunk)) > 0;) buffer.append(chunk, std::size_t(read));
    return std::exchange(buffer, "");
}

std::string Process::Line() {
    char chunk[256];
    while (buffer.find('\n') == std::string::npos) {
        const ssize_t read = ::read(output, chunk, sizeof chunk);
        if (read <= 0) break;
        buffer.append(chunk, std::size_t(read));
    }
    // Without a newline, npos is cut to the buffer's size and all that is left becomes the line.
    const std::size_t end = std::min(buffer.find('\n'), buffer.size());
    std::string line = buffer.substr(0, end);
    buffer.erase(0, std::min(end + 1, buffer.size()));
    return line;
}

int Process::Finish(int signal) {
    if (id <= 0) return -1;
    if (signal) kill(id, signal);
    int status = 0;
    waitpid(std::exchange(id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

double Process::ProcessorSeconds() const {
    clockid_t clock = 0;
    timespec time{};
    if (clock_getcpuclockid(id, &clock) != 0 || clock_gettime(clock, &time) != 0) return 0;
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

std::filesystem::path ThisProgram() { return std::filesystem::read_symlink("/proc/self/exe"); }

}  // namespace Bench
