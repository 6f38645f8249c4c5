// The bases of the managers that live on a scene object: for the whole run, or for as long as their scene.
#pragma once

#include "engine/base/Forever.h"
#include "engine/base/TypeName.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

// What both kinds share: the one slot for each T.
template <class T>
class SingletonSlotBehaviour : public Engine::Behaviour {
public:
    // Fills an empty slot with a T on a new object named after the class.
    static T& CreateInstance() {
        if (!Slot()) Slot() = Engine::SceneObject::Create(Engine::TypeName<T>())->template AddComponent<T>();
        return *Slot();
    }

protected:
    static Engine::Ref<T>& Slot() {
        struct Holder {
            Engine::Ref<T> instance;
        };
        return Engine::Forever<Holder>().instance;
    }
};

template <class T>
class SingletonBehaviour : public SingletonSlotBehaviour<T> {
public:
    // The first active T of the scene, or else a new one; either way it survives scene loads from then on. After its
    // destruction the next call finds or makes another.
    static T& Instance() {
        auto& slot = SingletonBehaviour::Slot();
        if (!slot) {
            slot = Engine::World::Instance().FindComponent<T>();
            SingletonBehaviour::CreateInstance().Owner().survivesSceneLoads = true;
        }
        return *slot;
    }

    // The instance if there is one. For clean-up code, which must not bring a manager back.
    static Engine::Ref<T> Existing() { return SingletonBehaviour::Slot(); }
};

template <class T>
class SceneSingletonBehaviour : public SingletonSlotBehaviour<T> {
public:
    ~SceneSingletonBehaviour() override { SceneSingletonBehaviour::Slot() = nullptr; }

    // The first active T of the scene. Never creates one, so the result may be empty.
    static Engine::Ref<T> Instance() {
        auto& slot = SceneSingletonBehaviour::Slot();
        if (!slot) slot = Engine::World::Instance().FindComponent<T>();
        return slot;
    }
};
