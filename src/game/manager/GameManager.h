// The spine of the farm. It sits in the start scene, builds the play field's services and the grid, loads the farm
// scene, and from then on ticks input, interactions and timers in every scene.
#pragma once

#include <memory>

#include "engine/render/Camera.h"
#include "engine/scene/Scenes.h"
#include "framework/timers/ITimerManager.h"
#include "game/interaction/InteractionContext.h"
#include "game/interaction/ObjectInteractionManager.h"
#include "game/manager/AudioSourceManager.h"
#include "game/manager/GameController.h"
#include "game/manager/PlayerManager.h"

namespace Factory {
class FactoryManager;
}

namespace Manager {

class GameManager : public Engine::Behaviour {
public:
    GameManager();
    ~GameManager() override;

    // Empty until the manager's first frame, which also makes everything below but the camera.
    static Engine::Ref<GameManager> Instance() { return instance; }

    Engine::Ref<Engine::Camera> mainCamera;
    std::unique_ptr<PlayerManager> playerManager;
    std::unique_ptr<Factory::FactoryManager> factoryManager;
    std::unique_ptr<AudioSourceManager> audioSourceManager;
    Engine::Ref<Game::Interaction::ObjectInteractionManager> objInteractionManager;
    Engine::Ref<GameController> gameController;
    std::unique_ptr<Module::Timer::ITimerManager> timerManager;
    std::shared_ptr<Game::Interaction::InteractionContext> Context;
    int count = 0;  // The channel SDK's start-up: 0 starts it, 1 waits for it, 2 is done.

    Engine::Ref<Engine::SceneObject> CreateItem(Engine::SceneObject& original);

    void Describe(Engine::Fields& fields) override { fields("mainCamera", mainCamera); }
    void OnFirstFrame() override;
    void OnFrame() override;

private:
    void OnSceneLoaded(const Engine::SceneInfo& scene);
    void StartChannel();

    static inline Engine::Ref<GameManager> instance;
};

}  // namespace Manager
