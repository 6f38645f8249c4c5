/*
 * Measures how long the game takes to install and to update its resources from a local nginx, and
 * how many bytes that takes, next to curl with tar and zsync. Releases builds two versions and
 * their archives once. Each benchmark goes through Measure, which repeats a run, checks it and
 * reports medians. The game's runs start this program again, and there UpdateRun plays the game
 * until the update ends and prints figures that RunGame hands back to the parent. The tools'
 * outcomes stay in two globals, so the game's share of a tool's time appears only if that tool was
 * measured earlier in the same process.
 */
#include "Update.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <pwd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <thread>

#include "Farm.h"
#include "Figures.h"
#include "Recording.h"
#include "app/AppManager.h"
#include "app/GameUpdateHandler.h"
#include "config/SettingManager.h"
#include "engine/Application.h"
#include "engine/host/Host.h"
#include "framework/app/AppInfo.h"
#include "framework/app/GameSetting.h"
#include "hotupdate/pack/ResourcesPacker.h"
#include "support/GameServer.h"

using namespace std::chrono;
using Engine::Path;
using namespace Corvane;

namespace Bench {
namespace {

// With three runs the median is index 3 * 0.5 = 1 of the sorted values, the middle one.
constexpr int Runs = 3;
// In the data folder: what the game's run logs, which would drown the figures.
constexpr char RunLogName[] = "update-run.log";

// Binding to port 0 lets the kernel pick a free port, and getsockname tells which. The probe is
// closed before returning, because nginx has to bind the port itself.
int FreeLoopbackPort() {
    const int probe = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = 0, .sin_addr = {htonl(INADDR_LOOPBACK)}, .sin_zero = {}};
    socklen_t length = sizeof address;
    const bool bound = bind(probe, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                       getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    close(probe);
    if (!bound) throw std::runtime_error("no free loopback port");
    return ntohs(address.sin_port);
}

// Tries one connection and drops it at once. It tells whether the server listens, not whether it
// answers.
bool Accepts(int port) {
    const int client = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{.sin_family = AF_INET,
                        .sin_port = htons(std::uint16_t(port)),
                        .sin_addr = {htonl(INADDR_LOOPBACK)},
                        .sin_zero = {}};
    const bool connected = connect(client, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
    close(client);
    return connected;
}

// A shell command line, whose status is 0 when it worked.
int Shell(const std::string& command) {
    // With pipefail a pipe fails when any part of it does. Otherwise a failed curl would be hidden
    // by the status of the tar behind it.
    Process shell({"bash", "-o", "pipefail", "-c", command});
    // Read to the end before waiting: a shell that filled the pipe would block, and waiting for it
    // would never end.
    shell.Output();
    return shell.Finish();
}

// For preparations, where a failure leaves nothing to measure. The timed commands use Shell and
// report their status to the benchmark.
void RunShell(const std::string& command) {
    if (Shell(command) != 0) throw std::runtime_error("this failed: " + command);
}

// Keeps spaces and most special characters from the shell. The path itself must hold no single
// quote.
std::string Quoted(const Path& path) { return "'" + path.string() + "'"; }

// Random bytes, as packed pictures and sounds are.
Engine::Bytes Noise(std::size_t size, std::uint32_t seed) {
    Engine::Bytes bytes(size);
    // The shifts would turn a zero state into zeros for ever; the added 1 prevents that for seed
    // 0. Equal seeds give equal bytes, so the releases come out the same each time.
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ull + 1;
    for (std::size_t i = 0; i < size; i += 8) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        // The last step copies only what is left: 20 bytes are filled as 8, 8 and 4.
        std::memcpy(bytes.data() + i, &state, std::min<std::size_t>(8, size - i));
    }
    return bytes;
}

// File 7 is data/bench/f0007.bnk. The same relative path serves in a release and in an installed
// copy.
std::string NoisePath(int i) { return fmt::format("data/bench/f{:04}.bnk", i); }

// Whether `root` holds the files of noise as the release has them. The packaged tables and bundles may stay where
// the package has them.
bool InstalledAll(const Path& root, const Path& release) {
    for (int i = 0; i < Releases::FileCount; ++i) {
        if (Engine::ReadFile(root / NoisePath(i)) != Engine::ReadFile(release / NoisePath(i))) return false;
    }
    return true;
}

// Decimal megabytes of 1,000,000 bytes, unlike the memory figures in Farm.cpp, which divide by
// 1024 twice.
double Megabytes(std::int64_t bytes) { return double(bytes) / 1e6; }

// The game's run in a process of its own; its figures, or nothing when it failed.
std::optional<std::string> RunGame(const Nginx& cdn, const Path& dataDir, std::int64_t version) {
    // A fresh process gives each run a game without state from the one before; only the data
    // folder can carry something over.
    Process game({ThisProgram(), "--update-run", dataDir, cdn.Url(), std::to_string(version)});
    std::string figures = game.Output();
    // A status other than 0 counts as failure, and so does the -1 for a child ended by a signal.
    if (game.Finish() == 0) return figures;
    // The child sends its errors to this file, so its end is the best clue to what went wrong. At
    // most the last 3000 bytes are shown.
    const auto log = Engine::ReadTextFile(dataDir / RunLogName);
    fmt::print(stderr, "farm-bench: the game's run failed; the end of its log:\n{}\n",
               log ? log->substr(log->size() - std::min<std::size_t>(log->size(), 3000)) : "(none)");
    return std::nullopt;
}

// The figures of each run. The game's frames are its own share, without rasterising.
struct Outcome {
    std::vector<double> seconds, megabytes, fps, frameP50, frameP99, frameWorst;

    void Add(double time, std::int64_t bytes) {
        seconds.push_back(time);
        megabytes.push_back(Megabytes(bytes));
    }
    // The names must match the words that UpdateRun prints, because Figure returns 0 for one that
    // it does not find.
    void AddFrames(const std::string& figures) {
        fps.push_back(Figure(figures, "fps"));
        frameP50.push_back(Figure(figures, "frame_p50_ms"));
        frameP99.push_back(Figure(figures, "frame_p99_ms"));
        frameWorst.push_back(Figure(figures, "frame_worst_ms"));
    }
    // Medians, and the worst frame of all; with the tool's outcome, the shares of its time and bytes.
    void Report(benchmark::State& state, const std::optional<Outcome>& tool = std::nullopt) const {
        // Percentile needs at least one value, so Report is called only after a run has been
        // added.
        state.counters["seconds"] = Percentile(seconds, 0.5);
        state.counters["mb_sent"] = Percentile(megabytes, 0.5);
        // Tools draw no frames, so their lists are empty and these counters are left out.
        if (!fps.empty()) {
            state.counters["fps"] = Percentile(fps, 0.5);
            state.counters["own_frame_p50_ms"] = Percentile(frameP50, 0.5);
            state.counters["own_frame_p99_ms"] = Percentile(frameP99, 0.5);
            // A share of 1 picks the largest value: the worst frame over all the runs.
            state.counters["own_frame_worst_ms"] = Percentile(frameWorst, 1);
        }
        if (tool) {
            // Median against median: 6 seconds for the game and 8 for the tool give 0.75, so less
            // than 1 means that the game was faster.
            state.counters["time_vs_tool"] = Percentile(seconds, 0.5) / Percentile(tool->seconds, 0.5);
            state.counters["bytes_vs_tool"] = Percentile(megabytes, 0.5) / Percentile(tool->megabytes, 0.5);
        }
    }
};

// Filled by the tool benchmarks and read by the game's. While one is empty, Report leaves out the
// comparison.
std::optional<Outcome> curlTar, zsync;

}  // namespace

Nginx::Nginx(const Path& folder) : folder(folder), port(FreeLoopbackPort()) {
    std::filesystem::create_directories(Root());
    std::string user;
    if (geteuid() == 0) user = fmt::format("user {};\n", getpwuid(geteuid())->pw_name);  // Else it serves as nobody.
    const std::string temporary = (folder / "temp").string();
    // With "daemon off" the master stays the direct child that Process signals and waits for. The
    // access log holds just the bytes sent, one number a line, which BytesSent adds up. The
    // doubled braces are fmt's way to write a single one.
    Engine::WriteFileAtomically(
        folder / "nginx.conf",
        fmt::format("{0}daemon off;\nworker_processes 2;\npid {1}/nginx.pid;\nerror_log {1}/error.log warn;\n"
                    "events {{ worker_connections 256; }}\n"
                    "http {{\n"
                    "    log_format sent '$bytes_sent';\n    access_log {1}/access.log sent;\n"
                    "    client_body_temp_path {2}; proxy_temp_path {2}; fastcgi_temp_path {2};\n"
                    "    uwsgi_temp_path {2}; scgi_temp_path {2};\n"
                    "    default_type application/octet-stream;\n    sendfile on;\n    keepalive_requests 100000;\n"
                    "    server {{ listen 127.0.0.1:{3}; root {1}/www; }}\n"
                    "}}\n",
                    user, folder.string(), temporary, port),
        Engine::Durability::Cached);
    std::filesystem::create_directories(temporary);
    // The PATH of an ordinary user often lacks /usr/sbin, so that place is tried first.
    const std::string program = std::filesystem::exists("/usr/sbin/nginx") ? "/usr/sbin/nginx" : "nginx";
    process = std::make_unique<Process>(std::vector<std::string>{
        program, "-p", folder.string(), "-c", (folder / "nginx.conf").string(), "-e", (folder / "error.log").string()});
    // Returns only once the port takes connections, so the first download does not race the start.
    // It gives up after 5 seconds.
    for (const auto start = steady_clock::now(); !Accepts(port);) {
        if (Since(start) > 5) throw std::runtime_error("nginx did not start: see " + (folder / "error.log").string());
        std::this_thread::sleep_for(10ms);
    }
}

// By its process id: the master stops its workers.
Nginx::~Nginx() { process->Finish(SIGQUIT); }

std::string Nginx::Url(std::string_view path) const { return fmt::format("http://127.0.0.1:{}/{}", port, path); }

// The total since the server started: lines of 500 and 1500 give 2000. Callers read it before and
// after a download and take the difference.
std::int64_t Nginx::BytesSent() const {
    std::ifstream log(folder / "access.log");
    std::int64_t total = 0;
    for (std::int64_t bytes; log >> bytes;) total += bytes;
    return total;
}

// Makes two folders with the same packaged data, adds noise files of which some differ, and packs
// both in the form that each way of fetching needs. All of it lies under the scratch folder.
Releases::Releases() : first(scratch.path / "release1"), second(scratch.path / "release2") {
    const Path package = Engine::Application::packageDir;
    for (const Path& release : {first, second}) {
        std::filesystem::create_directories(release);
        std::filesystem::copy(package / "resources/Data", release / "data", std::filesystem::copy_options::recursive);
        std::filesystem::copy(package / "AssetBundles", release / "AssetBundles",
                              std::filesystem::copy_options::recursive);
    }
    for (int i = 0; i < FileCount; ++i) {
        const Engine::Bytes old = Noise(FileSize, std::uint32_t(i + 1));
        Engine::WriteFileAtomically(first / NoisePath(i), old, Engine::Durability::Cached);
        // Every ChangedEvery-th file gets new bytes in the second release, starting with file 0.
        // Old seeds run from 1 to FileCount and new ones start at FileCount + 1, so no new file
        // repeats the seed of an old one.
        if (i % ChangedEvery == 0) {
            Engine::WriteFileAtomically(second / NoisePath(i), Noise(FileSize, std::uint32_t(FileCount + i + 1)),
                                        Engine::Durability::Cached);
        } else {
            std::filesystem::create_directories((second / NoisePath(i)).parent_path());
            // An unchanged file is one file under two names, which saves its room on the disk.
            // Neither name may be written in place, or the other release would change with it.
            std::filesystem::create_hard_link(first / NoisePath(i), second / NoisePath(i));
        }
    }
    cdn.emplace(scratch.path / "nginx");
    const Path www = cdn->Root();
    // The names follow the res_<version>.rpk that UpdateRun announces, with versions 1 and 2.
    RPK::ResourcesPacker::Default().Pack(first, www / "res_1.rpk", true, RPK::HashMethod::MD5);
    RPK::ResourcesPacker::Default().Pack(second, www / "res_2.rpk", true, RPK::HashMethod::MD5);
    RunShell(fmt::format("tar -C {} -cf - . | gzip -1 > {}", Quoted(first), Quoted(www / "first.tar.gz")));
    // Kept outside the web root: it is the old version that zsync already has on disk, not
    // something to download.
    RunShell(fmt::format("tar -C {} -cf {} .", Quoted(first), Quoted(scratch.path / "first.tar")));
    RunShell(fmt::format("tar -C {} -cf {} .", Quoted(second), Quoted(www / "second.tar")));
    // Runs inside the web root, so the address of the tar in the control file is relative and
    // works whatever the port is.
    RunShell(fmt::format("cd {} && zsyncmake -u second.tar -o second.tar.zsync second.tar > /dev/null", Quoted(www)));
}

// Builds the releases on the first call and shares them afterwards. `tried` is set before the
// attempt, so after a failure later calls return null at once instead of repeating the slow work.
Releases* Releases::Get() {
    static std::unique_ptr<Releases> releases;
    static bool tried = false;
    if (!std::exchange(tried, true)) {
        try {
            if (std::filesystem::space(std::filesystem::temp_directory_path()).available < ScratchBytes) {
                throw std::runtime_error("too little room in the temporary folder (TMPDIR) for the releases");
            }
            releases = std::make_unique<Releases>();
        } catch (const std::exception& error) {
            fmt::print(stderr, "farm-bench: {}\n", error.what());
        }
    }
    return releases.get();
}

// The child's side of RunGame. It starts the game on the real clock, points it at a local game
// server and the given CDN, and draws frames until the update is over. It returns 0 only after a
// complete update, with the figures on standard output.
int UpdateRun(const std::string& cdnUrl, std::int64_t version) {
    // Appends, so a second run in the same data folder keeps the log of the first.
    if (!std::freopen((Engine::Application::persistentDataDir / RunLogName).c_str(), "a", stderr)) return 1;
    Testing::GameServer server;
    server.SetResourceAddresses({.resourceServers = server.ResourceServerUrl(), .cdns = cdnUrl});
    server.Release({.version = version, .relativePath = fmt::format("res_{}.rpk", version)});
    SoftwareWindow screen;
    // Downloads take real time, so a manual clock would not fit what is measured here.
    StartGame(true);
    // What the frames take then is the game's own share: a window draws the pixels on the graphics card.
    MutePixels(true);

    Engine::Host::FramePacer pacer;
    std::vector<double> frames;  // How long each took.
    // Runs frames until the condition holds, or returns false once the time is up. The condition
    // is tested before each frame, so one that holds already runs none.
    const auto runUntil = [&](const std::function<bool()>& done, double seconds) {
        for (const auto start = steady_clock::now(); !done();) {
            if (Since(start) > seconds) return false;
            pacer.SleepUntilNextFrame();
            // Taken after the pacer's sleep, so a frame's time is its work alone and not the wait
            // for its turn.
            const auto frameStart = steady_clock::now();
            Frame([&] { screen.DrawAndPresent(); });
            frames.push_back(Since(frameStart));
        }
        return true;
    };
    // The manager appears only after some frames. The server address and the update mode are set
    // as soon as it does, before the wait for its update handler.
    if (!runUntil([] { return bool(AppManager::Instance); }, 10)) return 1;
    SettingManager::ServerURL = server.Url();
    GameSetting::hotUpdateMode = true;
    if (!runUntil([] { return AppManager::Instance->updateHandler != nullptr; }, 10)) return 1;
    std::string dialog;
    // A dialog with any text ends the wait below and counts as a failure, since nobody is there to
    // answer it.
    AppManager::Instance->updateHandler->onPopupDialog.Add(
        [&](const std::string& content, auto&&...) { dialog = content; });
    // Drops the frames of the start, so the figures cover the update alone.
    frames.clear();
    const auto started = steady_clock::now();
    const bool done = runUntil([&] { return AppManager::Instance->loadOnceCounter > 5 || !dialog.empty(); }, 120);
    const double seconds = Since(started);
    // Reaching the end is not enough: the installed version must be the one that was asked for.
    if (!done || !dialog.empty() || AppInfo::resVersion != version) {
        fmt::print(stderr, "farm-bench: the update did not end well: {}\n", dialog);
        return 1;
    }
    // One line of words parted by spaces, as Figure expects. The rate includes the pacer's sleeps,
    // 600 frames in 10 seconds being 60, while the frame times leave them out.
    fmt::print("seconds={:.3f} fps={:.1f} frame_p50_ms={:.2f} frame_p99_ms={:.2f} frame_worst_ms={:.2f}\n", seconds,
               double(frames.size()) / seconds, Percentile(frames, 0.5) * 1e3, Percentile(frames, 0.99) * 1e3,
               Percentile(frames, 1) * 1e3);
    return 0;
}

// One run of a way to fetch a release: it adds its figures, or it names what failed.
using Run = std::function<const char*(Releases& releases, Outcome& outcome)>;

// Runs a way Runs times; a tool's outcome is kept for the game's to be compared with.
void Measure(benchmark::State& state, const Run& once, std::optional<Outcome>* keep,
             const std::optional<Outcome>& against = std::nullopt) {
    Releases* releases = Releases::Get();
    if (!releases) return state.SkipWithError("no releases to fetch");
    for (auto _ : state) {
        // Starts empty for each iteration, so the medians never mix two of them.
        Outcome outcome;
        for (int run = 0; run < Runs; ++run) {
            // The first failed run ends the whole benchmark, and nothing is reported or kept from
            // it.
            if (const char* failed = once(*releases, outcome)) return state.SkipWithError(failed);
        }
        outcome.Report(state, against);
        if (keep) *keep = outcome;
    }
}

void InstallCurlTar(benchmark::State& state) {
    Measure(
        state,
        [](Releases& releases, Outcome& outcome) -> const char* {
            const Engine::TemporaryFolder root("farm-bench-curl");
            // Read just before the timed part, so that earlier downloads are left out of the
            // difference.
            const std::int64_t before = releases.cdn->BytesSent();
            const auto start = steady_clock::now();
            if (Shell(
                    fmt::format("curl -sf {} | tar -C {} -xz", releases.cdn->Url("first.tar.gz"), Quoted(root.path)))) {
                return "curl | tar failed";
            }
            // The figures are taken before the files are compared, so the check adds nothing to
            // the time.
            outcome.Add(Since(start), releases.cdn->BytesSent() - before);
            return InstalledAll(root.path, releases.first) ? nullptr : "tar left files out";
        },
        &curlTar);
}

void InstallOurs(benchmark::State& state) {
    Measure(
        state,
        [](Releases& releases, Outcome& outcome) -> const char* {
            const Engine::TemporaryFolder data("farm-bench-install");
            const std::int64_t before = releases.cdn->BytesSent();
            const auto figures = RunGame(*releases.cdn, data.path, 1);
            if (!figures) return "the game's install failed";
            // The time is the game's own, from the start of its update, so launching the process
            // and loading the first scene do not count. The bytes come from the server's log, as
            // for the tools.
            outcome.Add(Figure(*figures, "seconds"), releases.cdn->BytesSent() - before);
            outcome.AddFrames(*figures);
            return InstalledAll(data.path / "http_res", releases.first) ? nullptr : "the game left files out";
        },
        nullptr, curlTar);
}

void UpdateZsync(benchmark::State& state) {
    Measure(
        state,
        [](Releases& releases, Outcome& outcome) -> const char* {
            const Engine::TemporaryFolder work("farm-bench-zsync");
            const Path root = work.path / "root";
            std::filesystem::create_directories(root);
            // Unpacks the old release before the clock starts: an update begins with that in
            // place.
            RunShell(fmt::format("tar -C {} -xf {}", Quoted(root), Quoted(releases.scratch.path / "first.tar")));
            const std::int64_t before = releases.cdn->BytesSent();
            const auto start = steady_clock::now();
            // zsync takes the blocks it can from the old tar and fetches the rest. The new tar is
            // then unpacked over the old files, and that is timed too, because the game's update
            // also ends with files in place.
            if (Shell(fmt::format("cd {} && zsync -q -i {} -o second.tar {} && tar -C root -xf second.tar",
                                  Quoted(work.path), Quoted(releases.scratch.path / "first.tar"),
                                  releases.cdn->Url("second.tar.zsync")))) {
                return "zsync or tar failed";
            }
            outcome.Add(Since(start), releases.cdn->BytesSent() - before);
            return InstalledAll(root, releases.second) ? nullptr : "zsync left files out";
        },
        &zsync);
}

void UpdateOurs(benchmark::State& state) {
    Measure(
        state,
        [](Releases& releases, Outcome& outcome) -> const char* {
            const Engine::TemporaryFolder data("farm-bench-update");
            // Installs version 1 first. Its time is dropped, and its bytes fall before the reading
            // of the log below.
            if (!RunGame(*releases.cdn, data.path, 1)) return "the game's install failed";
            const std::int64_t before = releases.cdn->BytesSent();
            // The same data folder with version 2, so the game finds its earlier files and
            // performs an update instead of an install.
            const auto figures = RunGame(*releases.cdn, data.path, 2);
            if (!figures) return "the game's update failed";
            outcome.Add(Figure(*figures, "seconds"), releases.cdn->BytesSent() - before);
            outcome.AddFrames(*figures);
            return InstalledAll(data.path / "http_res", releases.second) ? nullptr : "the game left files out";
        },
        nullptr, zsync);
}

}  // namespace Bench
