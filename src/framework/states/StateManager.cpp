/*
 * Keeps the registered states and passes the frame loop's calls and scene loads to the active one.
 * StateTransform changes the active state by calling DoStateExit and then SetActiveState; Update
 * moves that transition forward.
 */
#include "framework/states/StateManager.h"

#include "app/MainState.h"
#include "engine/scene/Scenes.h"
#include "framework/logging/Logger.h"
#include "framework/states/StateTransform.h"

namespace Corvane {

StateManager::StateManager() {
    Register(StateDefine::MAIN_STATE, std::make_shared<MainState>());
    // The event goes to whichever state is active when it fires, so a new state must be activated
    // before its scene loads.
    stopListening = Engine::Scenes::Loaded().Listen(
        [this](const Engine::SceneInfo& scene) { Tell(&IState::DoLevelWasLoaded, scene.buildIndex); });
}

void StateManager::Register(StateDefine type, std::shared_ptr<IState> state) {
    if (type > StateDefine::STATE_NONE && state) stateList[type] = std::move(state);
}

std::string StateManager::GetSceneName(StateDefine type) const {
    if (IsHasState(type)) return stateList.at(type)->GetSceneName();
    Logger::LogErrorFormat("状态没有注册场景：stateDefine={0}", type);
    return "";
}

void StateManager::Clear() {
    stateList.clear();
    ClearState();
    stopListening();
}

void StateManager::ClearState() {
    activeState = nullptr;
    preStateType = curStateType = StateDefine::STATE_NONE;
}

void StateManager::Update(int deltaTime) {
    // Comes first, so the frame that ends a transition already gives the new state its DoUpdate. A
    // transition requested within DoUpdate takes its first step in the next frame.
    StateTransform::Instance().Update();
    if (!IsPauseUpdate && !StateTransform::IsTransform()) Tell(&IState::DoUpdate, deltaTime);
}

void StateManager::DoFixedUpdate() {
    if (!StateTransform::IsTransform()) Tell(&IState::DoFixedUpdate);
}

void StateManager::DoLateUpdate() {
    if (!StateTransform::IsTransform()) Tell(&IState::DoLateUpdate);
}

void StateManager::SetActiveState(StateDefine nextType) {
    if (!IsHasState(nextType)) return;
    activeState = stateList.at(nextType);
    curStateType = nextType;
}

void StateManager::DoStateExit(StateDefine nextType) {
    // The ids change before the call: during DoExit the state leaving is already the previous one.
    // It remains in activeState until SetActiveState replaces it.
    preStateType = std::exchange(curStateType, StateDefine::STATE_NONE);
    Tell(&IState::DoExit, nextType);
}

}  // namespace Corvane
