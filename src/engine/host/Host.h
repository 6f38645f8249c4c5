// What the window and the headless player have in common: starting the game, and its place in the foreground.
#pragma once

#include <optional>
#include <string_view>

#include "engine/base/Files.h"
#include "engine/base/Math.h"

namespace Engine::Host {

struct Options {
    Path dataDir;
    Path packageDir;  // Empty for the one beside the program's folder.
    std::optional<glm::ivec2> windowSize;
};

// "450x800". Nothing for any other text, or for a size that no screen has.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

// The folder of that name under XDG_DATA_HOME, or under ~/.local/share.
Path UserDataDir(std::string_view name);

// Sets the game's folders, creating the one for data, and holds the data folder for as long as the process runs.
// Throws a one-line reason when either is of no use, or another copy of the game holds the data folder.
void UseFolders(const Options& options);
// The package's first scene is there in the next frame. Throws when it has none.
void LoadFirstScene();
// Interrupt, termination and hang-up become Application::Quit. Should the game still run 0.9 s after the first of
// them, it ends there with an error line and exit status 1.
void QuitOnSignals();

// Both tell the game of changes only. A paused game has no focus, holds no touches, is silent and gets no frames.
void SetPaused(bool paused);
void SetFocused(bool focused);
bool IsPaused();

// Spaces frames by Application::targetFrameRate.
class FramePacer {
public:
    void SleepUntilNextFrame();

private:
    double due = 0;
};

}  // namespace Engine::Host
