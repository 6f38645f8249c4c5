/*
 * Keeps the list of touchable objects, updates them each frame and finds the one that belongs to a
 * hit transform. Entries are references that turn empty when their object is destroyed, so they
 * are swept out before the loops that use them.
 */
#include "game/interaction/ObjectInteractionManager.h"

#include "framework/logging/Logger.h"
#include "game/SceneNames.h"

using namespace Engine;

namespace Game::Interaction {

void ObjectInteractionManager::DoStart() {
    Scenes::Loaded().Add({this, &ObjectInteractionManager::OnSceneLoaded});
    for (const auto& obj : Owner().GetComponentsInChildren<ObjectInteractionBase>()) AddInteractionObject(*obj);
    // Starting waits until all the children are registered, so an object's DoStart can already
    // look up its siblings.
    for (const auto& obj : interaction_object_list) obj->DoStart();
}

void ObjectInteractionManager::DoUpdate() {
    DropDestroyed();
    // An index stays valid if an update registers another object and the vector reallocates. The
    // newcomer is then updated in the same pass.
    for (std::size_t i = 0; i < interaction_object_list.size(); ++i) interaction_object_list[i]->DoUpdate();
}

void ObjectInteractionManager::RemoveInteractionObject(ObjectInteractionBase& obj) {
    if (interaction_object_list.empty()) {
        return Logger::LogError("interaction_object_list is null or count less than zero");
    }
    // Only the first match goes: an object added twice stays registered once.
    const auto found = std::ranges::find(interaction_object_list, Ref(obj));
    if (found != interaction_object_list.end()) interaction_object_list.erase(found);
}

Ref<ObjectInteractionBase> ObjectInteractionManager::GetInteractionObject(const Transform& transform) const {
    for (const auto& obj : interaction_object_list) {
        // Entries destroyed since the last sweep may still be here, hence the test before the
        // dereference.
        if (obj && &obj->Node() == &transform) return obj;
    }
    return nullptr;
}

Ref<ObjectInteractionBase> ObjectInteractionManager::GetInteractionObject(const ObjectInteractionBase& obj) const {
    const auto found = std::ranges::find(interaction_object_list, &obj, &Ref<ObjectInteractionBase>::Get);
    return found == interaction_object_list.end() ? nullptr : *found;
}

void ObjectInteractionManager::OnSceneLoaded(const SceneInfo&) {
    DropDestroyed();
    for (const auto& obj : interaction_object_list) {
        if (obj->IsDontDestory()) obj->Owner().SetActive(SceneNames::IsFarmActive());
    }
}

void ObjectInteractionManager::DropDestroyed() {
    std::erase_if(interaction_object_list, [](const auto& obj) { return !obj; });
}

}  // namespace Game::Interaction
