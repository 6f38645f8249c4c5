/*
 * Holds the flags for running and quitting, passes pause and focus on to all behaviours, and takes
 * the program down in a fixed order. Quit only sets a flag; the teardown itself is Shutdown.
 */
#include "engine/Application.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "engine/base/Background.h"
#include "engine/base/Forever.h"
#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace Engine::Application {
namespace {

class ShutdownActions {
public:
    void Push(std::function<void()> action) {
        const std::lock_guard lock(mutex);
        actions.push_back(std::move(action));
    }

    // Gives an empty function when nothing is left, which ends the loop in Shutdown. The action
    // runs after the lock is released, so it may call AtShutdown itself, and what it adds runs
    // next.
    std::function<void()> Pop() {
        const std::lock_guard lock(mutex);
        if (actions.empty()) return nullptr;
        auto action = std::move(actions.back());
        actions.pop_back();
        return action;
    }

private:
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
};

std::atomic<bool> playing = true;
std::atomic<bool> quitRequested = false;

}  // namespace

bool IsPlaying() { return playing; }
void Quit() { quitRequested = true; }
bool IsQuitRequested() { return quitRequested; }
void AtShutdown(std::function<void()> action) { Forever<ShutdownActions>().Push(std::move(action)); }

void NotifyPause(bool paused) { World::Instance().Broadcast(&Behaviour::OnAppPause, paused); }
void NotifyFocus(bool focused) { World::Instance().Broadcast(&Behaviour::OnAppFocus, focused); }

void Shutdown() {
    if (!playing) return;
    World::Instance().Broadcast(&Behaviour::OnAppQuit);
    // Changed between the two steps, so OnAppQuit still finds IsPlaying true.
    playing = false;
    World::Instance().DestroyEverything();
    Background::Stop();
    while (const auto action = Forever<ShutdownActions>().Pop()) Guard(action);
}

}  // namespace Engine::Application
