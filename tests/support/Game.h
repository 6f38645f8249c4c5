// The real game inside a test, from its start scene on.
#pragma once

#include <string>

namespace Testing {

// Loads the start scene and runs its first frame. With an address, that server takes the place of the packaged one.
void LaunchGame(const std::string& serverUrl = "");
// Runs frames until the loading screen has closed, also after a reload. Throws when it does not.
void FinishLoading();

inline void StartGame(const std::string& serverUrl = "") {
    LaunchGame(serverUrl);
    FinishLoading();
}

}  // namespace Testing
