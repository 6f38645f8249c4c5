// Owns every object in the scene and makes the engine's calls on their behaviours. Main thread only.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class World {
public:
    using Trees = std::vector<std::unique_ptr<SceneObject>>;

    static World& Instance();

    RoutineScheduler routines;

    // The top-level objects, in order.
    const Trees& Roots() const { return roots; }

    // Calls `visit` for every active object, in hierarchy order. It must not move objects.
    template <class Visit>
    void ForEachActive(Visit&& visit) const {
        for (std::size_t i = 0; i < roots.size(); ++i) {
            if (roots[i]->IsActiveSelf()) roots[i]->ForEachInTree(Include::Active, visit);
        }
    }

    // The first T on an active object.
    template <class T>
    Ref<T> FindComponent() const {
        T* found = nullptr;
        ForEachActive([&](SceneObject& object) { found = found ? found : object.TryGet<T>(); });
        return found;
    }

    // Brings a tree into the scene, below `parent` or at the top level.
    SceneObject& Add(std::unique_ptr<SceneObject> tree, Ref<SceneObject> parent = {});
    // Brings in a whole scene, so that its behaviours can find all of its objects when they are created.
    void AddAll(Trees trees);

    // The rest is for the frame loop and the scene loader.

    // Makes one of the frame calls on every running behaviour, after the first-frame calls that are due.
    void RunPhase(void (Behaviour::*call)());

    template <class... Args>
    void Broadcast(void (Behaviour::*call)(Args...), Args... args) {
        for (std::size_t i = 0, count = behaviours.size(); i < count; ++i) {
            Behaviour& behaviour = *behaviours[i];
            if (behaviour.running && !behaviour.IsDoomed()) Guard([&] { (behaviour.*call)(args...); });
        }
    }

    void FlushDestroyed();
    // Destroys at once what does not survive scene loads.
    void DestroyScene();
    void DestroyEverything();

private:
    friend class Behaviour;
    friend class Component;
    friend class SceneObject;

    void Enlist(Behaviour& behaviour) { behaviours.push_back(&behaviour); }
    void DestroyLater(Object& object) { doomed.emplace_back(object); }
    void StartNewBehaviours();
    // Runs a frame call, which writes a failure that repeats from frame to frame once.
    void Call(Behaviour& behaviour, void (Behaviour::*call)());
    static std::pair<const Behaviour*, std::ptrdiff_t> Key(const Behaviour& behaviour, void (Behaviour::*call)());
    static void Finish(Object& object);
    static void Delete(Object& object);

    Trees roots;
    // The frame calls that failed the last time they ran, by behaviour and call.
    std::map<std::pair<const Behaviour*, std::ptrdiff_t>, RepeatedFailure> failing;
    std::vector<Behaviour*> behaviours;  // In creation order; shrinks only in FlushDestroyed.
    std::vector<Ref<Object>> doomed;
};

}  // namespace Engine
