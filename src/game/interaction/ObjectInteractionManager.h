// The registry of the objects that touches can reach. Those that went with their scene drop out by themselves.
#pragma once

#include <vector>

#include "engine/scene/Scenes.h"
#include "game/interaction/ObjectInteractionBase.h"

namespace Game::Interaction {

class ObjectInteractionManager : public Engine::Behaviour {
public:
    // Registers and starts the objects at and below this one. Any other is registered and started by its owner.
    void DoStart();
    void DoUpdate();

    void AddInteractionObject(ObjectInteractionBase& obj) { interaction_object_list.emplace_back(obj); }
    void RemoveInteractionObject(ObjectInteractionBase& obj);
    void ClearObjInteractionList() { interaction_object_list.clear(); }

    // Empty for what is not registered.
    Engine::Ref<ObjectInteractionBase> GetInteractionObject(const Engine::Transform& transform) const;
    Engine::Ref<ObjectInteractionBase> GetInteractionObject(const ObjectInteractionBase& obj) const;

private:
    void OnSceneLoaded(const Engine::SceneInfo&);
    void DropDestroyed();

    std::vector<Engine::Ref<ObjectInteractionBase>> interaction_object_list;
};

}  // namespace Game::Interaction
