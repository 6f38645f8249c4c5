// The real game as a program of its own: farm-replay playing a script, against a copy of the package set up for the
// test.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Files.h"

namespace Testing {

// A script file in the scratch folder.
Engine::Path Script(std::string_view name, std::string_view text);

// Plays the script to its end in that data folder and returns the exit status. The output is added to `log`, and
// shown when the status is not 0.
int Replay(const Engine::Path& dataDir, const Engine::Path& script, std::vector<std::string> options = {},
           std::string* log = nullptr);

// A copy of the built package, or of `built`, whose game_setup.xml names `serverUrl` and, with `hotUpdate`, turns on
// its "updateMode", and whose deployment logs in at the start. The shipped package stays as it is: offline, without
// either.
Engine::Path PackageFor(const std::string& serverUrl, bool hotUpdate = false, const Engine::Path& built = {});

}  // namespace Testing
