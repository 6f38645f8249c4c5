/*
 * Builds the game's services in the first frame, then drives them every frame. The order of
 * construction matters, because several services read others through Instance() while they are
 * being built or started.
 */
#include "game/manager/GameManager.h"

#include "assets/pools/FactoryManager.h"
#include "engine/assets/Resources.h"
#include "engine/scene/Template.h"
#include "framework/timers/TimmerManager.h"
#include "game/SceneNames.h"
#include "game/input/GameInputManager.h"
#include "game/produce/ResPath.h"
#include "game/screens/UIFarm.h"
#include "game/screens/UIMenu.h"
#include "sdk/SDKManager.h"
#include "ui/UIManager.h"

using namespace Engine;
using namespace Game::Interaction;

namespace Manager {

// Defined here because the header only declares FactoryManager, and unique_ptr needs the full type
// to destroy it.
GameManager::GameManager() = default;
GameManager::~GameManager() = default;

Ref<SceneObject> GameManager::CreateItem(SceneObject& original) { return Instantiate(original); }

void GameManager::OnFirstFrame() {
    // Comes first: the audio manager, the player's interaction and the touchable objects all look
    // up the instance below.
    instance = this;
    Owner().survivesSceneLoads = true;
    factoryManager = std::make_unique<Factory::FactoryManager>();
    timerManager = std::make_unique<Module::Timer::TimmerManager>();

    // The player's interaction and the grid's cells both take these two from the instance.
    Context = std::make_shared<InteractionContext>();
    objInteractionManager = SceneObject::Find("InteractionManager")->GetOrAddComponent<ObjectInteractionManager>();
    objInteractionManager->DoStart();

    playerManager = std::make_unique<PlayerManager>(mainCamera);
    audioSourceManager = std::make_unique<AudioSourceManager>();
    audioSourceManager->PlayBGMusic(Resources::Load<AudioClip>(Const::ResPath::AUDIOCLIP_PATH + "BGMusic"));
    playerManager->playerInteraction.AddTouchListen();

    gameController = Owner().GetOrAddComponent<GameController>();
    // The member is assigned before this call, so cells can reach the map maker through the game
    // manager.
    gameController->DoStart();

    // Subscribed before the load is requested, so the farm's arrival is not missed.
    Scenes::Loaded().Add({this, &GameManager::OnSceneLoaded});
    Scenes::Load(Game::SceneNames::Farm);
}

void GameManager::OnFrame() {
    StartChannel();
    GameInputManager::Instance().DoUpdate();
    objInteractionManager->DoUpdate();
    timerManager->DoUpdate();
}

void GameManager::StartChannel() {
    if (count == 0) {
        SDKManager::Instance().Init_Awake();
        // At most one step is taken per frame, so PostInit comes a frame after Init_Awake at the
        // earliest, and later if the SDK is not ready.
        count = 1;
    } else if (count == 1 && SDKManager::IsSDKInitSuccess()) {
        SDKManager::Instance().PostInit("");
        count = 2;
    }
}

void GameManager::OnSceneLoaded(const SceneInfo& scene) {
    if (scene.name != Game::SceneNames::Farm) return;
    UIManager::Instance().OpenUI<UIMenu>();
    UIManager::Instance().OpenUI<UIFarm>();
}

}  // namespace Manager
