#include "support/Harness.h"

#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "app/Components.h"
#include "engine/Application.h"
#include "engine/Frame.h"
#include "engine/base/Forever.h"
#include "engine/base/Log.h"
#include "engine/base/Strings.h"
#include "engine/base/WorkInFlight.h"
#include "support/Process.h"

namespace Testing {
namespace {

using namespace std::chrono;

struct CapturedLog {
    struct Line {
        Engine::LogType type;
        std::string text;
    };

    std::mutex mutex;
    std::vector<Line> lines;
    std::vector<std::string> errors;  // Of the whole test, whatever ClearLog drops.
    std::vector<std::string> expected;

    std::vector<Line> Copy() {
        const std::lock_guard lock(mutex);
        return lines;
    }
};

CapturedLog& Log() { return Engine::Forever<CapturedLog>(); }

struct TestClock : Engine::ManualClock {
    TestClock() : ManualClock(sys_days(2024y / May / 15) + 4h) {}
};

Engine::Path testDir;

void SetUpProcess(const Engine::Path& folder) {
    setenv("TZ", "CST-8", 1);
    tzset();
    setenv("SDL_AUDIODRIVER", "dummy", 1);

    testDir = folder;
    Engine::Application::persistentDataDir = testDir / "data";
    Engine::Application::packageDir = BuildDir() / "package";
    std::filesystem::create_directory(Engine::Application::persistentDataDir);
    std::filesystem::create_directory(ScratchDir());

    Engine::Clock::SetSource(&Clock());
    Engine::SetLogSink([](Engine::LogType type, std::string_view text) {
        // ctest shows the output of failed tests only.
        Engine::WriteToStandardError(type, text);
        const std::lock_guard lock(Log().mutex);
        Log().lines.push_back({type, std::string(text)});
        if (type == Engine::LogType::Error) Log().errors.emplace_back(text);
    });
    RegisterAllComponents();
}

// Shuts the game down in order once the test and its fixture are gone, and refuses to run a second test after that.
class ShutdownAfterTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        if (Engine::Application::IsPlaying()) return;
        std::fputs("Each test needs a process of its own: use ctest, or --gtest_filter with one test.\n", stderr);
        std::_Exit(EXIT_FAILURE);
    }
    // Runs before gtest's own printer sees the end, so a failure added here counts for the test.
    void OnTestEnd(const testing::TestInfo&) override {
        Engine::Application::Shutdown();
        std::unique_lock lock(Log().mutex);
        const std::vector<std::string> errors = Log().errors;
        const std::vector<std::string> expected = Log().expected;
        lock.unlock();
        std::vector<std::string> reported;  // Each line once: a failing frame may log the same line every frame.
        for (const std::string& error : errors) {
            const auto names = [&error](const std::string& text) { return error.find(text) != error.npos; };
            if (std::ranges::any_of(expected, names) || std::ranges::find(reported, error) != reported.end()) continue;
            reported.push_back(error);
            const auto times = std::ranges::count(errors, error);
            ADD_FAILURE() << "An error line the test does not expect: " << error
                          << (times > 1 ? " (logged " + std::to_string(times) + " times)" : "");
        }
    }
};

}  // namespace

Engine::ManualClock& Clock() { return Engine::Forever<TestClock>(); }

void RunFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        // As in a replay: the work that the last frame handed to other threads, such as extracting the packaged data,
        // ends before the next one, rather than frames racing past any time limit meanwhile.
        Engine::WorkInFlight::AwaitNone(20s);
        Clock().Advance(FrameSeconds);
        Engine::RunFrame();
    }
}

void RunFor(double seconds) { RunFrames(static_cast<int>(std::lround(seconds / FrameSeconds))); }

bool RunUntil(const std::function<bool()>& done, double seconds) {
    for (double passed = 0; !done(); passed += FrameSeconds) {
        if (passed >= seconds) return false;
        RunFrames();
    }
    return true;
}

bool Await(const std::function<bool()>& done) {
    const auto deadline = steady_clock::now() + 20s;
    while (!done()) {
        if (steady_clock::now() > deadline) return false;
        Engine::RunFrame();
        std::this_thread::sleep_for(200us);
    }
    return true;
}

Engine::Path ScratchDir() { return testDir / "scratch"; }

Engine::Path BuildDir() { return std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path(); }

std::vector<std::string> LogLines() {
    std::vector<std::string> lines;
    for (const auto& line : Log().Copy()) lines.push_back(line.text);
    return lines;
}

std::vector<std::string> Errors() {
    std::vector<std::string> errors;
    for (const auto& line : Log().Copy()) {
        if (line.type == Engine::LogType::Error) errors.push_back(line.text);
    }
    return errors;
}

int CountLogged(std::string_view text) {
    const auto contains = [text](const std::string& line) { return line.find(text) != line.npos; };
    return static_cast<int>(std::ranges::count_if(LogLines(), contains));
}

void ClearLog() {
    const std::lock_guard lock(Log().mutex);
    Log().lines.clear();
}

void ExpectErrors(std::initializer_list<std::string_view> texts) {
    const std::lock_guard lock(Log().mutex);
    for (const std::string_view text : texts) Log().expected.emplace_back(text);
}

void ReplaceOnceRead(const Engine::Path& file, const Engine::Path& replacement, const std::function<void()>& read) {
    const int watch = inotify_init1(IN_CLOEXEC);
    ASSERT_GE(inotify_add_watch(watch, file.c_str(), IN_CLOSE_NOWRITE), 0) << file;
    std::jthread reader(read);
    pollfd closed{watch, POLLIN, 0};
    EXPECT_EQ(poll(&closed, 1, 20'000), 1) << file << " was not read";
    std::filesystem::rename(replacement, file);
    reader.join();
    close(watch);
}

FullDisk::FullDisk() {
    // The signal would end the process; ignored, the write fails instead.
    std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit none = before;
    none.rlim_cur = 0;
    if (setrlimit(RLIMIT_FSIZE, &none) != 0) throw std::system_error(errno, std::generic_category(), "setrlimit");
}

FullDisk::~FullDisk() {
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
}

void CountErrorsOf(std::string_view program, std::string_view output) {
    constexpr std::string_view label = "[error] ";
    const std::lock_guard lock(Log().mutex);
    for (const std::string& line : Engine::Split(output, '\n')) {
        if (line.starts_with(label)) Log().errors.push_back(fmt::format("{}: {}", program, line.substr(label.size())));
    }
}

}  // namespace Testing

int main(int argc, char** argv) {
    // Started by a test, for work of its own on that test's folders. Its error lines count for that test.
    if (argc >= 4 && argv[1] == Testing::ChildRun::flag) {
        Testing::SetUpProcess(argv[3]);
        return Testing::ChildRun::Run(argv[2], {argv + 4, argv + argc});
    }
    testing::InitGoogleMock(&argc, argv);
    const Engine::TemporaryFolder folder("farm-test");
    Testing::SetUpProcess(folder.path);
    testing::UnitTest::GetInstance()->listeners().Append(std::make_unique<Testing::ShutdownAfterTest>().release());
    return RUN_ALL_TESTS();
}
