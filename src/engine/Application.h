// The running program as the game sees it: its folders, its platform and its end.
#pragma once

#include <functional>

#include "engine/base/Files.h"

namespace Engine {

enum class RuntimePlatform { Desktop, Android, IOS };

namespace Application {

// Both are set by the host before the first scene loads.
inline Path persistentDataDir;  // Writable; saves, preferences and downloads live here.
inline Path packageDir;         // The packaged, read-only files.

inline RuntimePlatform platform = RuntimePlatform::Desktop;
inline int targetFrameRate = 60;

// False once the shutdown has begun to destroy the scene.
bool IsPlaying();

// Asks the host to shut down after this frame.
void Quit();
bool IsQuitRequested();

// Runs last in the shutdown, after the scene is gone, latest registration first. Whoever starts a thread joins it
// here. Safe on any thread.
void AtShutdown(std::function<void()> action);

// For the host: tell the behaviours that the program left or regained the foreground or the focus.
void NotifyPause(bool paused);
void NotifyFocus(bool focused);
// For the host: the quit calls, then the end of every scene object, then the end of the background work (see
// Background.h), then the AtShutdown actions. Runs once.
void Shutdown();

}  // namespace Application
}  // namespace Engine
