// A replay script: one command a line (docs/replay.md).
#pragma once

#include <string>
#include <vector>

#include "engine/host/HeadlessPlayer.h"

namespace Replay {

struct Command;

// Both throw an error that starts with the script's name and the number of the line.
class Script {
public:
    // Checks every line, so that a slip near the end does not wait for all that comes before it.
    Script(std::string name, std::string_view text);

    // Ends early at `quit`.
    void Play(Engine::HeadlessPlayer& player) const;

private:
    struct Line {
        std::string place;
        const Command* command;
        std::vector<std::string> operands;
    };

    std::vector<Line> lines;
};

}  // namespace Replay
