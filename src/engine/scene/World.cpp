#include "engine/scene/World.h"

#include <algorithm>

#include "engine/base/Forever.h"

namespace Engine {

World& World::Instance() { return Forever<World>(); }

SceneObject& World::Add(std::unique_ptr<SceneObject> tree, Ref<SceneObject> parent) {
    if (parent) return parent->Adopt(std::move(tree));
    SceneObject& root = *roots.emplace_back(std::move(tree));
    root.isSceneRoot = true;
    root.RefreshActivity();
    return root;
}

void World::AddAll(Trees trees) {
    std::vector<Ref<Component>> affected;
    for (auto& tree : trees) {
        SceneObject& root = *roots.emplace_back(std::move(tree));
        root.isSceneRoot = true;
        root.SpreadActivity(affected);
    }
    for (const auto& component : affected) {
        if (const auto behaviour = component.As<Behaviour>()) behaviour->Refresh();
    }
}

void World::StartNewBehaviours() {
    // The size is read each time round: what a first frame creates starts in the same pass.
    for (std::size_t i = 0; i < behaviours.size(); ++i) {
        Behaviour& behaviour = *behaviours[i];
        if (behaviour.started || !behaviour.running || behaviour.IsDoomed()) continue;
        behaviour.started = true;
        Guard([&] { behaviour.OnFirstFrame(); });
    }
}

void World::RunPhase(void (Behaviour::*call)()) {
    StartNewBehaviours();
    // While no call is failing, each runs as GuardRepeating would run it after a run that ended, but with one set of
    // notes for the whole walk, since every frame makes these calls by the thousand.
    ErrorNotes notes;
    for (std::size_t i = 0, count = behaviours.size(); i < count; ++i) {
        Behaviour& behaviour = *behaviours[i];
        if (!behaviour.started || !behaviour.running || behaviour.IsDoomed()) continue;
        if (!failing.empty()) {
            Call(behaviour, call);
            continue;
        }
        const std::size_t noted = notes.Count();
        const bool ran = Guard([&] { (behaviour.*call)(); });
        if (ran && failing.empty() && notes.Count() == noted) continue;
        std::vector<std::string> errors = notes.TakeAfter(noted);
        // Looked up afterwards: the call may run further frames.
        if (!ran) {
            failing[Key(behaviour, call)] = {.errors = std::move(errors)};
        } else if (!failing.empty()) {
            failing.erase(Key(behaviour, call));
        }
    }
}

std::pair<const Behaviour*, std::ptrdiff_t> World::Key(const Behaviour& behaviour, void (Behaviour::*call)()) {
    static constexpr void (Behaviour::*phases[])() = {&Behaviour::OnFixedStep, &Behaviour::OnFrame,
                                                      &Behaviour::OnLateFrame, &Behaviour::OnEndOfFrame};
    return {&behaviour, std::ranges::find(phases, call) - std::begin(phases)};
}

void World::Call(Behaviour& behaviour, void (Behaviour::*call)()) {
    const auto key = Key(behaviour, call);
    const auto found = failing.find(key);
    RepeatedFailure last = found == failing.end() ? RepeatedFailure() : std::move(found->second);
    // Looked up again afterwards: the call may run further frames.
    if (GuardRepeating([&] { (behaviour.*call)(); }, last)) {
        failing.erase(key);
    } else {
        failing[key] = std::move(last);
    }
}

void World::Finish(Object& object) {
    if (auto* behaviour = dynamic_cast<Behaviour*>(&object)) behaviour->Finish();
    if (auto* tree = dynamic_cast<SceneObject*>(&object)) {
        for (std::size_t i = 0; i < tree->components.size(); ++i) Finish(*tree->components[i]);
        for (std::size_t i = 0; i < tree->children.size(); ++i) Finish(*tree->children[i]);
    }
}

void World::Delete(Object& object) {
    if (auto* component = dynamic_cast<Component*>(&object)) {
        component->Expire();
        std::erase_if(component->owner->components, [&](const auto& one) { return one.get() == component; });
    } else if (auto& tree = static_cast<SceneObject&>(object); tree.parent || tree.isSceneRoot) {
        tree.Detach();
    }
}

void World::FlushDestroyed() {
    // An OnDestroy may give up further objects. All are told before any is deleted, so each finds the others whole.
    for (std::size_t i = 0; i < doomed.size(); ++i) {
        if (Object* object = doomed[i].Get()) Finish(*object);
    }
    routines.DropEnded();
    if (doomed.empty()) return;

    std::erase_if(failing, [](const auto& entry) {
        if (!entry.first.first->finished) return false;
        EndRepeats(entry.second);
        return true;
    });
    std::erase_if(behaviours, [](const Behaviour* behaviour) { return behaviour->finished; });
    for (const auto& object : std::exchange(doomed, {})) {
        if (object) Delete(*object);
    }
}

void World::DestroyScene() {
    for (const auto& root : roots) {
        if (!root->survivesSceneLoads) root->Destroy();
    }
    FlushDestroyed();
}

void World::DestroyEverything() {
    // An OnDestroy may bring a manager back to life; a second round takes those too.
    for (int round = 0; round < 2; ++round) {
        for (const auto& root : roots) root->Destroy();
        FlushDestroyed();
    }
}

}  // namespace Engine
