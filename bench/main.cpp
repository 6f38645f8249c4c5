// Measures the game where players feel it: the busiest farm frame against a bare SDL loop that draws the same
// sprites, the idle frame, start-up, memory, and the window, shown and minimised. Run by hand, from a release build:
//
//     build/bin/farm-bench [--benchmark_filter=REGEX ...]
//
// The update's comparisons need nginx, zsync and curl, and about 1.8 GB in the temporary folder: TMPDIR=/dev/shm
// keeps them off the disk.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <chrono>
#include <csignal>
#include <ranges>
#include <thread>

#include "Farm.h"
#include "Figures.h"
#include "Process.h"
#include "Recording.h"
#include "Update.h"
#include "engine/Application.h"
#include "engine/Screen.h"
#include "engine/base/Strings.h"
#include "engine/scene/Scenes.h"
#include "support/Allocations.h"

using namespace Bench;
using namespace std::chrono;
using Engine::Path;

namespace {

constexpr int SwipeRounds = 40;
constexpr int StartUps = 5;
constexpr int Visits = 200;
constexpr int BareMemoryFrames = 600;

void ReportTimes(benchmark::State& state, const std::vector<double>& times) {
    state.counters["p50_ms"] = Percentile(times, 0.5) * 1e3;
    state.counters["p99_ms"] = Percentile(times, 0.99) * 1e3;
}

std::string MemoryLine() {
    return fmt::format("rss={:.1f} peak={:.1f} heap={:.1f}", ResidentMegabytes(), PeakResidentMegabytes(),
                       HeapMegabytes());
}

// The game of this process, started on first use.
struct Game {
    Game() {
        StartGame(false);
        Player().WaitFor("UI_Menu");
        Player().WaitGone("UI_StartLoading");
        FramesFor(1.1, [&] { screen.DrawAndPresent(); });
    }

    static Game& Get() {
        static Game game;
        return game;
    }

    // Every frame of a swipe, drawn by a window of their own so that every texture is made while they record.
    const Recording& BusiestFrames() {
        if (!busiest.recording.calls.empty()) return busiest.recording;
        Swipe swipe;
        SoftwareWindow window;
        while (!swipe.IsOver()) swipe.Step([&] { busiest.Record([&] { window.DrawAndPresent(); }); });
        swipe.Finish();
        lastBusyPicture = Engine::ToBitmap(*window.surface);
        return busiest.recording;
    }

    SoftwareWindow screen;
    Recorder busiest;
    Engine::Bitmap lastBusyPicture;
};

// Also counts the allocations of C++ code in those frames.
template <typename Draw>
std::vector<double> TimeSwipes(benchmark::State& state, Draw draw) {
    std::vector<double> times;
    std::optional<Swipe> swipe;
    std::size_t allocations = 0;
    for (auto _ : state) {
        if (!swipe || swipe->IsOver()) {
            if (swipe) swipe->Finish();
            swipe.emplace();
        }
        const std::size_t before = Testing::AllocationCount();
        const auto start = steady_clock::now();
        swipe->Step(draw);
        times.push_back(Since(start));
        allocations += Testing::AllocationCount() - before;
        state.SetIterationTime(times.back());
    }
    swipe->Finish();
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
    return times;
}

double bareMedian = 0;

void BusyFrameBareLoop(benchmark::State& state) {
    Game& game = Game::Get();
    const Recording& recording = game.BusiestFrames();
    SoftwareWindow screen;
    BareLoop loop(*screen.renderer, recording);
    std::vector<double> times;
    for (auto _ : state) {
        const auto start = steady_clock::now();
        loop.DrawFrame(static_cast<int>(times.size() % loop.FrameCount()));
        times.push_back(Since(start));
        state.SetIterationTime(times.back());
    }
    bareMedian = Percentile(times, 0.5);
    ReportTimes(state, times);
    state.counters["sprites_per_frame"] = recording.DrawsPerFrame();
    // None, when the bare loop draws what the game drew. Its iterations are a whole number of swipes.
    const Engine::Bitmap picture = Engine::ToBitmap(*screen.surface);
    state.counters["pixels_unlike_game"] =
        double(std::ranges::count_if(std::views::iota(std::size_t(0), picture.pixels.size()), [&](std::size_t i) {
            return picture.pixels[i] != game.lastBusyPicture.pixels.at(i);
        }));
}

void BusyFrame(benchmark::State& state) {
    Game& game = Game::Get();
    const auto times = TimeSwipes(state, [&] { game.screen.DrawAndPresent(); });
    ReportTimes(state, times);
    if (bareMedian > 0) state.counters["vs_bare"] = Percentile(times, 0.5) / bareMedian;
}

// All of the frame but SDL's drawing of the pixels.
void BusyFrameOwnShare(benchmark::State& state) {
    Game& game = Game::Get();
    MutePixels(true);
    const auto times = TimeSwipes(state, [&] { game.screen.DrawAndPresent(); });
    MutePixels(false);
    ReportTimes(state, times);
}

void IdleFrame(benchmark::State& state) {
    Game& game = Game::Get();
    const auto draw = [&] { game.screen.DrawAndPresent(); };
    FramesFor(3, draw);  // The count-up of the last harvest ends.
    std::size_t allocations = 0;
    int framesThatAllocate = 0;
    for (auto _ : state) {
        const std::size_t before = Testing::AllocationCount();
        Frame(draw);
        const std::size_t made = Testing::AllocationCount() - before;
        allocations += made;
        framesThatAllocate += made > 0;
    }
    state.counters["allocations_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["frames_that_allocate"] = framesThatAllocate;
}

void MiniLevelVisits(benchmark::State& state) {
    Game& game = Game::Get();
    const auto draw = [&] { game.screen.DrawAndPresent(); };
    int visit = 0;
    double rssAt20 = 0, heapAt20 = 0;
    for (auto _ : state) {
        const std::string_view level = visit % 2 ? "Recall02" : "Recall01";
        for (const std::string_view scene : {level, std::string_view("Main")}) {
            Engine::Scenes::Load(scene);
            FramesFor(1);
            Frame(draw);
            if (Engine::Scenes::Active().name != scene) return state.SkipWithError("a scene did not load");
        }
        if (++visit == 20) {
            rssAt20 = ResidentMegabytes();
            heapAt20 = HeapMegabytes();
        }
    }
    Player().WaitFor("UI_Menu");
    state.counters["rss_mb"] = ResidentMegabytes();
    state.counters["rss_growth_mb"] = ResidentMegabytes() - rssAt20;
    state.counters["heap_growth_mb"] = HeapMegabytes() - heapAt20;
}

// Each in a process of its own, started afresh: the game after some busy frames, and the bare loop.
void MemoryAboveBareLoop(benchmark::State& state) {
    const Engine::TemporaryFolder scratch("farm-bench");
    Game::Get().BusiestFrames().Save(scratch.path / "busiest");
    for (auto _ : state) {
        Process game({ThisProgram(), "--game-memory"});
        Process bare({ThisProgram(), "--bare-memory", scratch.path / "busiest"});
        const std::string gameFigures = game.Output(), bareFigures = bare.Output();
        if (game.Finish() != 0 || bare.Finish() != 0) state.SkipWithError("a measuring process failed");
        state.counters["game_rss_mb"] = Figure(gameFigures, "rss");
        state.counters["bare_rss_mb"] = Figure(bareFigures, "rss");
        state.counters["above_mb"] = Figure(gameFigures, "rss") - Figure(bareFigures, "rss");
        state.counters["peak_above_mb"] = Figure(gameFigures, "peak") - Figure(bareFigures, "peak");
    }
}

// From the start of a process of its own, in real time, drawn in software off the screen.
void StartUp(benchmark::State& state) {
    for (auto _ : state) {
        std::vector<double> first, playable;
        for (int run = 0; run < StartUps; ++run) {
            const auto started = steady_clock::now();
            Process game({ThisProgram(), "--start-up",
                          std::to_string(duration_cast<nanoseconds>(started.time_since_epoch()).count())});
            const std::string figures = game.Output();
            if (game.Finish() != 0) state.SkipWithError(("the game did not start: " + figures).c_str());
            first.push_back(Figure(figures, "first"));
            playable.push_back(Figure(figures, "playable"));
        }
        state.counters["first_frame_s"] = Percentile(first, 0.5);
        state.counters["playable_s"] = Percentile(playable, 0.5);
        state.counters["playable_worst_s"] = Percentile(playable, 1);
    }
}

// The display's memory is a file whose pixels come last, four bytes each.
std::vector<std::uint8_t> DisplayPixels(const Path& folder) {
    const auto dump = Engine::ReadFile(folder / "Xvfb_screen0");
    const std::size_t size = std::size_t(WindowSize.x) * WindowSize.y * 4;
    if (!dump || dump->size() < size) return {};
    return {dump->end() - std::ptrdiff_t(size), dump->end()};
}

// Until the display first shows something other than what it showed before, or black. Seconds since `started`.
double FirstPicture(const Path& folder, steady_clock::time_point started) {
    const auto before = DisplayPixels(folder);
    while (Since(started) < 10) {
        const auto now = DisplayPixels(folder);
        if (now != before && std::ranges::any_of(now, [](std::uint8_t byte) { return byte != 0; })) {
            return Since(started);
        }
        std::this_thread::sleep_for(1ms);
    }
    return 0;
}

// The real program in a window of a virtual display that it fills: its first frame, and its processor time while
// shown and while minimised.
void Window(benchmark::State& state) {
    for (auto _ : state) {
        const Engine::TemporaryFolder scratch("farm-bench");
        Process display({"Xvfb", "-displayfd", "1", "-nolisten", "tcp", "-noreset", "-fbdir", scratch.path, "-screen",
                         "0", fmt::format("{}x{}x24", WindowSize.x, WindowSize.y)});
        const std::string number = display.Line();
        if (number.empty()) return state.SkipWithError("Xvfb did not start");
        const std::string displayVariable = "DISPLAY=:" + number;
        const auto started = steady_clock::now();
        Process game({ThisProgram().parent_path() / "farm", "--data-dir", scratch.path / "data", "--window",
                      fmt::format("{}x{}", WindowSize.x, WindowSize.y)},
                     {displayVariable, "SDL_AUDIODRIVER=dummy"});
        state.counters["first_frame_s"] = FirstPicture(scratch.path, started);
        std::this_thread::sleep_until(started + 6s);
        const auto cpuShare = [&] {
            const double before = game.ProcessorSeconds();
            std::this_thread::sleep_for(3s);
            return (game.ProcessorSeconds() - before) / 3;
        };
        const auto xdotool = [&](const std::string& commands) {
            std::vector<std::string> words{"xdotool"};
            for (const auto& word : Engine::Split(commands, ' ')) words.emplace_back(word);
            Process tool(words, {displayVariable});
            return tool.Finish() == 0;
        };
        state.counters["shown_cpu_percent"] = cpuShare() * 100;
        if (!xdotool("search --sync --name Corvane windowunmap --sync")) return state.SkipWithError("xdotool failed");
        std::this_thread::sleep_for(1s);
        state.counters["minimised_cpu_percent"] = cpuShare() * 100;
        game.Finish(SIGTERM);
        display.Finish(SIGTERM);
    }
}

int GameMemory() {
    Game& game = Game::Get();
    for (int round = 0; round < 5; ++round) {
        Swipe swipe;
        while (!swipe.IsOver()) swipe.Step([&] { game.screen.DrawAndPresent(); });
        swipe.Finish();
    }
    fmt::print("{}\n", MemoryLine());
    return 0;
}

int BareMemory(const Path& file) {
    Recording recording = Recording::Load(file);
    SoftwareWindow screen;
    BareLoop loop(*screen.renderer, recording);
    // What the game's copy of the pictures would be, the bare loop keeps only on the renderer.
    for (auto& texture : recording.textures) texture.updates = {};
    malloc_trim(0);
    for (int frame = 0; frame < BareMemoryFrames; ++frame) loop.DrawFrame(frame % loop.FrameCount());
    fmt::print("{}\n", MemoryLine());
    return 0;
}

int StartUpTimes(std::int64_t startedNanoseconds) {
    const steady_clock::time_point started{nanoseconds(startedNanoseconds)};
    SoftwareWindow screen;
    StartGame(true);
    const auto draw = [&] { screen.DrawAndPresent(); };
    Frame(draw);
    const double first = Since(started);
    Engine::Host::FramePacer pacer;
    while (!IsPlayable() && Since(started) < 30) {
        pacer.SleepUntilNextFrame();
        Frame(draw);
    }
    fmt::print("first={:.3f} playable={:.3f}\n", first, Since(started));
    return IsPlayable() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const std::string mode = argc > 1 ? argv[1] : "";
    const Engine::TemporaryFolder data("farm-bench-data");
    // An update goes on in the data folder that an install left.
    const bool updateRun = mode == "--update-run" && argc == 5;
    Engine::Host::UseFolders({.dataDir = updateRun ? Path(argv[2]) : data.path});

    int status = -1;
    try {
        if (mode == "--start-up" && argc == 3) status = StartUpTimes(std::stoll(argv[2]));
        if (mode == "--game-memory") status = GameMemory();
        if (mode == "--bare-memory" && argc == 3) status = BareMemory(argv[2]);
        if (updateRun) status = UpdateRun(argv[3], std::stoll(argv[4]));
    } catch (const std::exception& error) {
        fmt::print(stderr, "farm-bench: {}\n", error.what());
        status = 1;
    }
    if (status >= 0) {
        Engine::Application::Shutdown();
        return status;
    }

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    const auto add = [](const char* name, void (*run)(benchmark::State&), int iterations) {
        return benchmark::RegisterBenchmark(name, run)->Iterations(iterations)->Unit(benchmark::kMillisecond);
    };
    const int busyFrames = SwipeRounds * (Swipe::MovingFrames + Swipe::HoldingFrames);
    add("StartUp", StartUp, 1)->UseRealTime();
    add("BusyFrame/BareLoop", BusyFrameBareLoop, busyFrames)->UseManualTime();
    add("BusyFrame/Game", BusyFrame, busyFrames)->UseManualTime();
    add("BusyFrame/OwnShare", BusyFrameOwnShare, busyFrames)->UseManualTime();
    add("IdleFrame", IdleFrame, 3600);  // A minute of standing still.
    add("MiniLevelVisits", MiniLevelVisits, Visits);
    add("Memory/AboveBareLoop", MemoryAboveBareLoop, 1)->UseRealTime();
    add("Window", Window, 1)->UseRealTime();
    add("Install/CurlTar", InstallCurlTar, 1)->UseRealTime();
    add("Install/Ours", InstallOurs, 1)->UseRealTime();
    add("Update/ZsyncAndUnpack", UpdateZsync, 1)->UseRealTime();
    add("Update/Ours", UpdateOurs, 1)->UseRealTime();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Engine::Application::Shutdown();
    return 0;
}
