// Work on other threads whose end the game looks for in a later frame, such as extracting the packaged data at
// start-up. A player with a clock of its own waits for it between frames, so that the frame in which the game sees it
// end does not depend on how fast the machine is.
#pragma once

#include <chrono>

namespace Engine {

// In flight from its making to its end. Safe on any thread.
class WorkInFlight {
public:
    WorkInFlight();
    ~WorkInFlight();
    WorkInFlight(const WorkInFlight&) = delete;
    WorkInFlight& operator=(const WorkInFlight&) = delete;

    // False when some is still in flight once `limit` has passed.
    static bool AwaitNone(std::chrono::steady_clock::duration limit);
};

}  // namespace Engine
