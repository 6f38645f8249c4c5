/*
 * Starts programs with fork and exec and follows each by its process id until it has been waited
 * for. Running and Finish can both collect the ended program, and either then calls Ended, which
 * clears the id so that no later call signals or waits for a number that the system may have
 * reused. ChildRun starts this test binary again: its constructor registers the work by name,
 * Command builds the words, and Run finds the work in the new process.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <ctime>
#include <map>
#include <thread>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/Application.h"
#include "support/Harness.h"

#if defined(__SANITIZE_ADDRESS__)
// Hands the memory that the address checker keeps after it is freed back to the system.
extern "C" void __sanitizer_purge_allocator();
#endif

namespace Testing {

using namespace std::chrono_literals;

bool Eventually(const std::function<bool()>& done) {
    for (const auto end = std::chrono::steady_clock::now() + 90s; !done(); std::this_thread::sleep_for(50ms)) {
        if (std::chrono::steady_clock::now() > end) return false;
    }
    return true;
}

Process::Process(std::vector<std::string> words)
    : name(Engine::Path(words.at(0)).filename()), log(ScratchDir() / fmt::format("{}.log", ++count)) {
    // Built before the fork, with pointers into `words`; execvp needs the closing null.
    std::vector<char*> arguments;
    for (std::string& word : words) arguments.push_back(word.data());
    arguments.push_back(nullptr);
    // Until it has begun, a started program counts the memory of this one as its own, and the address checker holds
    // on to what was freed, such as the inputs that a test has just written.
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_purge_allocator();
#endif
    id = fork();
    if (id < 0) throw std::runtime_error("cannot start " + words[0]);
    if (id > 0) return;
    // The kernel sends this when the thread that forked ends, not just the whole process, so start
    // a Process from a thread that outlives it.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int output = open(log.c_str(), O_WRONLY | O_CREAT, 0600);
    dup2(output, STDOUT_FILENO);
    dup2(output, STDERR_FILENO);
    execvp(arguments[0], arguments.data());
    // Reached only when execvp fails. Unlike exit, _exit runs none of the exit handlers and
    // flushes none of the buffers copied from the test.
    _exit(127);
}

Process::~Process() {
    if (id > 0) Finish(SIGTERM);
    if (testing::Test::HasFailure()) fmt::print("{}", Output());
}

bool Process::Running() {
    rusage usage{};
    // With WNOHANG, wait4 returns 0 while the program still runs. The status stored here serves a
    // later Finish, which then skips its own wait.
    if (id > 0 && wait4(id, &status, WNOHANG, &usage) == id) Ended(usage);
    return id > 0;
}

void Process::Signal(int signal) const {
    if (id > 0) kill(id, signal);
}

int Process::Finish(int signal) {
    if (id > 0) {
        kill(id, signal);
        // A program held still would never end.
        kill(id, SIGCONT);
        rusage usage{};
        wait4(id, &status, 0, &usage);
        Ended(usage);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void Process::Ended(const rusage& usage) {
    id = 0;
    peakKilobytes = usage.ru_maxrss;
    CountErrorsOf(name, Output());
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

namespace {

std::map<std::string, ChildRun::Body, std::less<>>& ChildRuns() {
    // Built on first use, so that a ChildRun at namespace scope in another file can register
    // whatever the order of static initialisation.
    static std::map<std::string, ChildRun::Body, std::less<>> runs;
    return runs;
}

}  // namespace

ChildRun::ChildRun(std::string name, Body body) : name(name) {
    if (!ChildRuns().emplace(std::move(name), std::move(body)).second) throw std::logic_error("two runs of one name");
}

std::vector<std::string> ChildRun::Command(const std::vector<std::string>& arguments) const {
    // The order matches main, which reads the name from argv[2], the test's folder from argv[3]
    // and the work's arguments from argv[4] on.
    std::vector<std::string> words = {std::filesystem::read_symlink("/proc/self/exe"), std::string(flag), name,
                                      ScratchDir().parent_path()};
    words.insert(words.end(), arguments.begin(), arguments.end());
    return words;
}

int ChildRun::Run(const std::string& name, const std::vector<std::string>& arguments) {
    const auto found = ChildRuns().find(name);
    if (found == ChildRuns().end()) throw std::invalid_argument("no run is named " + name);
    const int exitStatus = found->second(arguments);
    Engine::Application::Shutdown();
    return exitStatus;
}

}  // namespace Testing
