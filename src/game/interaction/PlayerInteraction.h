// Turns touches into gestures on the object of the world under the finger. Points over the interface pick nothing.
//
// A tap is click-down, click-up and other-area-up. Any movement at all makes it click-down, drags, drag-end (to the
// object under the finger by then) and other-area-up.
#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "game/input/GameInputManager.h"
#include "game/interaction/ObjectInteractionManager.h"

namespace Game::Interaction {

// A receiver of the touch source's events.
class IInteraction {
public:
    virtual void OnTouchDown(int fingerID, Engine::Vec2 pos) = 0;
    virtual void OnTouchUp(int fingerID, Engine::Vec2 pos) = 0;
    virtual void OnDrag(int fingerID, Engine::Vec2 pos) = 0;
    virtual void AddListenCallBack(Engine::Action callback) = 0;

protected:
    ~IInteraction() = default;
};

class PlayerInteraction final : public IInteraction {
public:
    explicit PlayerInteraction(Engine::Ref<Engine::Camera> camera);
    PlayerInteraction(const PlayerInteraction&) = delete;
    PlayerInteraction& operator=(const PlayerInteraction&) = delete;
    ~PlayerInteraction() { RemoveTouchListen(); }

    void AddTouchListen();
    void RemoveTouchListen();

    void OnTouchDown(int fingerID, Engine::Vec2 pos) override;
    void OnTouchUp(int fingerID, Engine::Vec2 pos) override;
    void OnDrag(int fingerID, Engine::Vec2 pos) override;
    void AddListenCallBack(Engine::Action) override {}

    // Gives the object under a screen point one drag, whose position is a point of the world.
    void CheckOnDrap(Engine::Vec2 pos);

private:
    // Makes the hit object the context's target. False when there is none, or it is not registered.
    bool Target(const Engine::Ref<Engine::Transform>& hit);
    void Release(Engine::Vec2 pos);

    Engine::Ref<Engine::Camera> mainCamera;
    bool isPress = false;
    bool isDrap = false;
    Engine::Vec2 clickPos = GameInputManager::NoPoint;
    Engine::Ref<ObjectInteractionManager> objInteractionManager;
    std::shared_ptr<InteractionContext> Context;
    Engine::Ref<ObjectInteractionBase> objectInteraction;
};

}  // namespace Game::Interaction
