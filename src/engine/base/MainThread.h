// The way back to the main thread.
#pragma once

#include <functional>

namespace Engine::MainThread {

// Runs the action at the start of the next frame, in posting order. Safe on any thread.
void Post(std::function<void()> action);

// For the frame loop. Actions that are posted meanwhile wait for the next call.
void RunPosted();

}  // namespace Engine::MainThread
