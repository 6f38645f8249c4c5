/*
 * Finds scenes among those on offer, queues a load for each request it can meet, and swaps the
 * active scene for the one a load has read. AdvanceLoads moves the queue along through
 * SceneLoad::Advance, which first builds the new trees and later hands them to the World. The
 * sources, the queue, the active scene and both events live in one shared SceneState.
 */
#include "engine/scene/Scenes.h"

#include <malloc.h>

#include <algorithm>
#include <ranges>

#include "engine/base/Forever.h"
#include "engine/base/Strings.h"

namespace Engine {
namespace {

struct SceneState {
    std::vector<std::shared_ptr<const SceneSource>> sources;
    std::vector<std::shared_ptr<SceneLoad>> loads;
    SceneInfo active;
    Event<const SceneInfo&> unloaded;
    Event<const SceneInfo&> loaded;
};

SceneState& State() { return Forever<SceneState>(); }

template <class Test>
std::shared_ptr<const SceneSource> FindLatest(Test test) {
    // Searched from the back, so the latest offer wins, and an earlier one of the same name is
    // found again once the later is withdrawn.
    const auto& sources = State().sources;
    const auto found = std::find_if(sources.rbegin(), sources.rend(), [&](const auto& one) { return test(one->info); });
    return found == sources.rend() ? nullptr : *found;
}

std::shared_ptr<const SceneSource> FindNamed(std::string_view name) {
    return FindLatest([name](const SceneInfo& info) { return info.name == name; });
}

std::shared_ptr<SceneLoad> Begin(const std::shared_ptr<const SceneSource>& source, std::string_view wanted) {
    if (source) return State().loads.emplace_back(std::make_shared<SceneLoad>(source));
    WriteLog(LogType::Error, "there is no scene " + EscapeControls(wanted));
    return nullptr;
}

}  // namespace

void SceneLoad::Read() {
    read = true;
    // A build that throws leaves the load done without trees, so Advance returns before it touches
    // the old scene.
    done = !Guard([this] { trees = source->build(); });
}

void SceneLoad::Advance() {
    if (!read) {
        Read();
        if (!inOneFrame) return;
    }
    if (done || !allowActivation) return;

    SceneState& state = State();
    World& world = World::Instance();
    if (!state.active.name.empty()) {
        world.DestroyScene();
        state.unloaded.RaiseGuarded(state.active);
        // Takes what the handlers of Unloaded have destroyed, before the new trees arrive.
        world.FlushDestroyed();
        // What the old scene's pictures took lies spread over the heaps of the threads that decoded them.
        malloc_trim(0);
    }
    // Set before AddAll, so that code run by the new behaviours already gets the new scene from
    // Active().
    state.active = source->info;
    world.AddAll(std::move(trees));
    done = true;
    state.loaded.RaiseGuarded(state.active);
}

namespace Scenes {

std::shared_ptr<const SceneSource> Offer(SceneSource source) {
    if (const auto earlier = FindNamed(source.info.name)) source.info.buildIndex = earlier->info.buildIndex;
    return State().sources.emplace_back(std::make_shared<const SceneSource>(std::move(source)));
}

void Withdraw(const std::shared_ptr<const SceneSource>& source) { std::erase(State().sources, source); }

void Load(std::string_view name) {
    if (const auto load = LoadAsync(name)) load->inOneFrame = true;
}

// Reads at once, to be able to tell the caller whether that worked; the swap waits for
// AdvanceLoads. An index of -1 matches nothing, since scenes outside the package share it.
bool Load(int buildIndex) {
    const auto source =
        FindLatest([=](const SceneInfo& info) { return buildIndex >= 0 && info.buildIndex == buildIndex; });
    const auto load = Begin(source, std::to_string(buildIndex));
    if (load) load->Read();
    return load && !load->IsDone();
}

std::shared_ptr<SceneLoad> LoadAsync(std::string_view name) { return Begin(FindNamed(name), name); }

const SceneInfo& Active() { return State().active; }
Event<const SceneInfo&>& Unloaded() { return State().unloaded; }
Event<const SceneInfo&>& Loaded() { return State().loaded; }

void AdvanceLoads() {
    auto& loads = State().loads;
    // The count is fixed first, so a load queued during this pass waits for the next one. The
    // queue may grow meanwhile, which an index survives and an iterator would not.
    for (std::size_t i = 0, count = loads.size(); i < count; ++i) loads[i]->Advance();
    std::erase_if(loads, [](const auto& load) { return load->IsDone(); });
}

}  // namespace Scenes
}  // namespace Engine
