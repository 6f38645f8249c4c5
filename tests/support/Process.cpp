#include "support/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "support/Harness.h"

namespace Testing {

using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& done) {
    for (const auto end = std::chrono::steady_clock::now() + 90s; !done(); std::this_thread::sleep_for(50ms)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

Process::Process(std::vector<std::string> words) : log(ScratchDir() / fmt::format("{}.log", ++count)) {
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    id = fork();
    if (id < 0) throw std::runtime_error("cannot start " + words[0]);
    if (id > 0) return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int output = open(log.c_str(), O_WRONLY | O_CREAT, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    _exit(127);
}

Process::~Process() {
    if (id > 0) Finish(SIGTERM);
    if (testing::Test::HasFailure()) fmt::print("{}", Output());
}

int Process::Finish(int signal) {
    int status = 0;
    kill(id, signal);
    waitpid(std::exchange(id, 0), &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string Process::Output() const { return Engine::ReadTextFile(log).value_or(""); }

double Process::ProcessorSeconds() const {
    clockid_t clock = 0;
    timespec time{};
    clock_getcpuclockid(id, &clock);
    clock_gettime(clock, &time);
    return double(time.tv_sec) + double(time.tv_nsec) * 1e-9;
}

std::string Program(std::string_view name) { return BuildDir() / "bin" / name; }

}  // namespace Testing
