/*
 * Runs the game headless under a script's control. main binds the options to locals and hands
 * Host::Main a callback, which settles the data folder and calls Play. Play sets up folders,
 * screen size and clock before the first scene loads, then runs the commands.
 */
#include "app/Components.h"
#include "engine/Screen.h"
#include "engine/base/Random.h"
#include "engine/host/CommandLine.h"
#include "engine/render/Font.h"
#include "replay/Script.h"

using namespace Engine;

namespace {

void Play(const Path& file, const Host::Options& options, bool realTime) {
    const auto text = ReadTextFile(file);
    if (!text) throw FileError("cannot read " + file.string());
    // Parsed before any game setup, so a malformed line throws before a scene loads.
    const Replay::Script script(file, *text);

    Host::UseFolders(options);
    Font::Default();  // Better missed now than by the first text in every frame.
    if (options.windowSize) {
        Screen::width = options.windowSize->x;
        Screen::height = options.windowSize->y;
    }
    // Outlives this function, since the shutdown reads it.
    static ManualClock clock(Clock::UtcNow());
    // Simulated time also pins the random seed, so chance does not vary between runs; real time
    // leaves both alone.
    if (!realTime) {
        Clock::SetSource(&clock);
        Random::HoldSeed(1);
    }
    HeadlessPlayer player(realTime ? nullptr : &clock);
    RegisterAllComponents();
    Host::LoadFirstScene();
    player.RunFrames();
    script.Play(player);
}

}  // namespace

int main(int argc, char** argv) {
    Host::Options options;
    Path script;
    bool realTime = false;
    CLI::App parser("Plays Corvane Farm from a script, without a display.", "farm-replay");
    Host::AddOptions(parser, options, "a new folder, removed afterwards");
    parser.add_flag("--real-time", realTime, "Follow the real clock instead of simulating time");
    parser.add_option("SCRIPT", script, "One command a line: see docs/replay.md")->required()->type_name("");

    // Declared outside the callback so the folder outlasts it, until Host::Main returns.
    std::optional<TemporaryFolder> scratch;
    return Host::Main(parser, argc, argv, [&] {
        if (options.dataDir.empty()) options.dataDir = scratch.emplace("farm-replay").path;
        Play(script, options, realTime);
    });
}
