#include "engine/host/Host.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <csignal>
#include <ctime>
#include <string_view>
#include <system_error>
#include <thread>

#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/assets/Resources.h"
#include "engine/audio/Mixer.h"
#include "engine/base/Clock.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"

namespace Engine::Host {
namespace {

namespace fs = std::filesystem;

constexpr int LongestSide = 8192;
constexpr int DefaultFrameRate = 60;

bool paused = false;
bool focused = true;

// How long the game has to shut down in order after a signal to quit. What holds it up longer will not end, such as a
// job that never returns and that the main thread or the shutdown waits for, so the game ends without it then.
constexpr long QuitNanoseconds = 900'000'000;
timer_t quitDeadline;
std::atomic_flag quitSignalled;

void EndAtTheQuitDeadline(int) {
    constexpr std::string_view line = "[error] The game did not shut down within a second of the signal to quit\n";
    [[maybe_unused]] const auto written = write(STDERR_FILENO, line.data(), line.size());
    _exit(EXIT_FAILURE);
}

void QuitOnSignal(int) {
    Application::Quit();
    if (quitSignalled.test_and_set()) return;
    constexpr itimerspec due{.it_interval = {}, .it_value = {.tv_sec = 0, .tv_nsec = QuitNanoseconds}};
    timer_settime(quitDeadline, 0, &due, nullptr);
}

Path FromEnvironment(const char* variable) {
    const char* value = std::getenv(variable);
    return value ? value : "";
}

// An advisory lock on a file in the folder. Its descriptor stays open, and the lock held, until the process ends, in
// whatever way it ends: the kernel lets go then, so a copy that crashed keeps no later one out. A second copy opens
// the file that the first one made, and creates nothing. Only a plain file will do: a link is not followed, so nothing
// is made outside the folder, and a pipe or a device neither holds the start up at its opening nor takes the lock.
void LockDataFolder(const Path& data) {
    const Path file = data / "lock";
    const int descriptor = open(file.c_str(), O_RDONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    const auto notPlain = [&] {
        return FileError("cannot lock the data folder " + ShownPath(data) + ": its lock is no plain file");
    };
    if (descriptor < 0 && (errno == ELOOP || errno == EISDIR || errno == ENXIO)) throw notPlain();
    if (descriptor < 0) throw FileError("cannot open", file);
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
        close(descriptor);
        throw notPlain();
    }
    if (flock(descriptor, LOCK_EX | LOCK_NB) == 0) return;
    const int reason = errno;
    close(descriptor);
    if (reason == EWOULDBLOCK) {
        throw FileError("the data folder " + ShownPath(data) + " is in use by another copy of the game");
    }
    errno = reason;
    throw FileError("cannot lock the data folder", data);
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
    const auto sides = Split(text, 'x');
    if (sides.size() != 2) return std::nullopt;
    const glm::ivec2 size{TryParse<int>(sides[0]).value_or(0), TryParse<int>(sides[1]).value_or(0)};
    if (std::min(size.x, size.y) < 1 || std::max(size.x, size.y) > LongestSide) return std::nullopt;
    return size;
}

Path UserDataDir(std::string_view name) {
    const Path chosen = FromEnvironment("XDG_DATA_HOME");
    return (chosen.is_absolute() ? chosen : FromEnvironment("HOME") / ".local/share") / name;
}

void UseFolders(const Options& options) {
    const Path besideProgram = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "package";
    const Path package = options.packageDir.empty() ? besideProgram : fs::absolute(options.packageDir);
    if (!fs::exists(package / "scenes/order.json")) {
        throw FileError("there is no game package in " + ShownPath(package) + ": run ./play, or give --package-dir");
    }
    if (options.dataDir.empty()) throw FileError("cannot use an empty name as the data folder");
    const Path data = fs::absolute(options.dataDir);
    std::error_code error;
    fs::create_directories(data, error);
    if (error) throw FileError("cannot create the data folder " + ShownPath(data) + ": " + error.message());
    if (access(data.c_str(), W_OK) != 0) throw FileError("cannot write to the data folder", data);
    // Before anything in it is read or written: two copies at once would tear each other's files.
    LockDataFolder(data);
    // A run that was killed while it wrote left its temporaries, which nothing else would ever take away.
    RemoveLeftoverTemporaries(data);

    Application::packageDir = package;
    Application::persistentDataDir = data;
}

void LoadFirstScene() {
    Resources::OfferScenes();
    if (!Scenes::Load(0)) throw ContentError("cannot load the first scene of " + Application::packageDir.string());
}

void QuitOnSignals() {
    sigevent event{};
    event.sigev_notify = SIGEV_SIGNAL;
    event.sigev_signo = SIGALRM;
    if (timer_create(CLOCK_MONOTONIC, &event, &quitDeadline) != 0) {
        throw std::system_error(errno, std::generic_category(), "cannot set the deadline for quitting");
    }
    std::signal(SIGALRM, EndAtTheQuitDeadline);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, QuitOnSignal);
    // A peer that closes its socket is an error for whoever writes to it, and not the end of the game.
    std::signal(SIGPIPE, SIG_IGN);
}

void SetPaused(bool value) {
    if (value == paused) return;
    if (value) {
        SetFocused(false);
        Input::QueueCancel();
    }
    paused = value;
    Mixer::SetMuted(paused);
    Application::NotifyPause(paused);
}

void SetFocused(bool value) {
    if (value) SetPaused(false);
    if (std::exchange(focused, value) != value) Application::NotifyFocus(value);
}

bool IsPaused() { return paused; }

void FramePacer::SleepUntilNextFrame() {
    const double now = Clock::RealTime();
    const double period = 1.0 / (Application::targetFrameRate > 0 ? Application::targetFrameRate : DefaultFrameRate);
    // A late frame is not made up for by hurrying the next ones.
    due = std::max(due + period, now);
    std::this_thread::sleep_for(std::chrono::duration<double>(due - now));
}

}  // namespace Engine::Host
