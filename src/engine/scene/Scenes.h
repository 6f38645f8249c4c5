// Loading scenes. One scene is loaded at a time; a load replaces it at the start of a later frame, and only the
// objects marked to survive stay.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/base/Delegate.h"
#include "engine/scene/World.h"

namespace Engine {

struct SceneInfo {
    std::string name;
    int buildIndex = -1;  // Its place among the scenes built into the package; -1 for any other.
};

// A scene that can be loaded.
struct SceneSource {
    SceneInfo info;
    std::function<World::Trees()> build;  // May throw; the old scene then stays.
};

class SceneLoad : public AsyncOperation {
public:
    explicit SceneLoad(std::shared_ptr<const SceneSource> source) : source(std::move(source)) {}

    // While false, the scene is read but does not replace the old one, and the progress stays at 0.9.
    bool allowActivation = true;
    // Replaces the old scene in the frame in which it is read, instead of a later one.
    bool inOneFrame = false;

    bool IsDone() const override { return done; }
    float Progress() const override { return done ? 1.0f : read ? 0.9f : 0.0f; }

    // For the frame loop.
    void Read();
    void Advance();

private:
    std::shared_ptr<const SceneSource> source;
    World::Trees trees;
    bool read = false;
    bool done = false;
};

namespace Scenes {

// Makes a scene loadable until it is withdrawn. Of two with one name the later wins, and it inherits the build index.
std::shared_ptr<const SceneSource> Offer(SceneSource source);
void Withdraw(const std::shared_ptr<const SceneSource>& source);

// The scene is read and there at the start of the next frame, so the frame that asks does not carry the reading. An
// unknown scene logs an error and changes nothing.
void Load(std::string_view name);
// False for an unknown scene, and for one that cannot be read.
bool Load(int buildIndex);
// Reads the scene in one frame and activates it in a later one. Null, after the error, for an unknown scene.
std::shared_ptr<SceneLoad> LoadAsync(std::string_view name);

// Has an empty name before the first load.
const SceneInfo& Active();

// Raised after the old scene's objects are gone, and before the new ones exist.
Event<const SceneInfo&>& Unloaded();
// Raised after the new scene's creations, and before its first frames.
Event<const SceneInfo&>& Loaded();

// For the frame loop.
void AdvanceLoads();

}  // namespace Scenes
}  // namespace Engine
