/*
 * Carries a transition forward by one step function a frame. `step` selects the function, and the
 * bits in `action` keep its one-time work from being repeated while it waits. The fade effect ends
 * the covering and uncovering, and the new state ends the loading, each through a Notify call. A
 * forced request resets both fields and begins again with the cover.
 */
#include "framework/states/StateTransform.h"

#include "assets/AssetManager.h"
#include "framework/logging/Logger.h"
#include "framework/states/StateManager.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/util/DataUtil.h"
#include "ui/screens/FadeInOutEffect.h"

namespace Corvane {

void StateTransform::TransformState(StateDefine state, std::shared_ptr<BaseStateParam> param) {
    TransformState(state, TransformType::FadeInOut, false, false, std::move(param));
}

void StateTransform::TransformState(StateDefine state, TransformType transformType, bool waitForActive, bool force,
                                    std::shared_ptr<BaseStateParam> param) {
    // An absent parameter becomes an empty Arg, not one that holds a null pointer. Mind the two
    // flags: the overload called here takes `force` before `waitForActive`, the reverse of this
    // one, and the compiler cannot tell them apart.
    TransformState(state, StateManager::Instance().GetSceneName(state), param ? Arg(param) : Arg(), transformType,
                   force, waitForActive);
}

void StateTransform::TransformState(StateDefine state, std::string scene, Arg param, TransformType transformType,
                                    bool force, bool waitForActive) {
    Logger::LogFormat("场景转换：state={0} scene={1} type={2} force={3}", state, scene, transformType, force);
    if (isTransform) {
        Logger::LogWarningFormat("【警告】场景正在转换中重新插入 旧场景={0} 新场景={1}", nextSceneName, scene);
        if (!force) return;
    }
    // Checked before any field changes, so a forced request for an unregistered state leaves the
    // running transition as it was.
    if (!StateManager::Instance().IsHasState(state)) {
        Logger::LogErrorFormat("state error = {0}", state);
        return;
    }
    // If a forced request arrives after LeaveState, the state activated there gets DoExit without
    // ever having had DoStart.
    NotifySceneTransformInit();
    isWaitForActive = waitForActive;
    nextParam = std::move(param);
    nextState = state;
    nextSceneName = std::move(scene);
    type = transformType;
}

void StateTransform::allowSceneActivation() {
    if (async) async->allowActivation = true;
    // Matters when this is called before the load begins: LoadScene then does not hold the scene
    // back.
    isWaitForActive = false;
    effect = std::make_shared<FadeInOutEffect>();
    effect->DoOutAction();
}

bool StateTransform::CompleteLoadScene(int) {
    // Only sets a flag, which LoadScene looks at on its next pass.
    gSceneWasLoaded = true;
    return true;
}

void StateTransform::Update() {
    if (!isTransform) return;
    switch (step) {
        case TransformStep::SceneTransformStart: return Cover();
        case TransformStep::StateExit: return LeaveState();
        case TransformStep::LoadResource: return LoadScene();
        case TransformStep::SceneTransformEnd: return Uncover();
        case TransformStep::StateStart: return StartState();
        case TransformStep::Over: return Over();
    }
}

void StateTransform::NotifySceneTransformInit() {
    isTransform = true;
    step = TransformStep::SceneTransformStart;
    Init();
}

void StateTransform::Over() {
    isTransform = false;
    // `async` is kept, so LoadLevelProcess goes on reporting the last load after the transition.
    if (const auto ending = std::exchange(effect, nullptr)) ending->Destroy();
}

bool StateTransform::Once(int bit) {
    if (DataUtil::IsBit(action, bit)) return false;
    // Marked before the work is done: if the work throws, it is not tried again, and the next
    // frame carries on after it.
    DataUtil::SetBit(action, bit);
    return true;
}

void StateTransform::Cover() {
    if (type == TransformType::Nothing) return NotifySceneTransformStart();
    if (Once(Action_SceneTransformStart)) {
        effect = std::make_shared<FadeInOutEffect>();
        effect->DoInAction();
    }
    // While there is an effect, nothing here moves the step on; the effect has to call
    // NotifySceneTransformStart.
    effect ? effect->DoInUpdate() : NotifySceneTransformStart();
}

void StateTransform::LeaveState() {
    if (Once(Action_StateExit)) {
        StateManager::Instance().DoStateExit(nextState);
        AssetManager::Instance().poolManager.DoDestroy();
        AssetManager::Instance().DoExitScene();
    }
    // After the old state's exit and the asset cleanup, but before the load, so that DoLevelBefore
    // and DoLevelWasLoaded reach the new state.
    StateManager::Instance().SetActiveState(nextState);
    step = TransformStep::LoadResource;
}

// Runs each frame until the new state calls NotifyLoadOver. It starts the load, waits for
// CompleteLoadScene, starts the unloading, waits for its success bit, and then calls DoLevelAfter
// once.
void StateTransform::LoadScene() {
    StateManager& states = StateManager::Instance();
    if (Once(Action_LoadResource)) {
        // Cleared before the load starts, so that an earlier scene's flag cannot pass for this
        // one's.
        gSceneWasLoaded = false;
        states.DoLevelBefore(std::exchange(nextParam, {}));
        AssetManager::Instance().LoadSceneBundle(nextSceneName);
        async = Engine::Scenes::LoadAsync(nextSceneName);
        if (async) async->allowActivation = !isWaitForActive;
    }
    states.DoStateUpdateLoad();
    if (!gSceneWasLoaded) return;
    if (Once(Action_UnLoadAsset)) {
        RoutineRunner::Run(UnloadUnusedAssets());
    } else if (DataUtil::IsBit(action, Action_UnLoadSuccess) && Once(Action_OnLoad)) {
        states.DoLevelAfter();
    }
}

// Reports back through a bit in `action`, which LoadScene checks on each pass.
Engine::Routine StateTransform::UnloadUnusedAssets() {
    // What the old scene gave up in this frame lets go of its assets only at the frame's end.
    co_await Engine::NextFrame{};
    AssetManager::Instance().UnloadUnusedAssets();
    // A forced transition may have started over meanwhile.
    if (DataUtil::IsBit(action, Action_UnLoadAsset)) DataUtil::SetBit(action, Action_UnLoadSuccess);
}

void StateTransform::Uncover() {
    if (type == TransformType::Nothing || !effect) return NotifySceneTransformEnd();
    if (Once(Action_SceneTransformEnd)) effect->DoOutAction();
    effect->DoOutUpdate();
}

void StateTransform::StartState() {
    // First, so that a start that throws does not hold the transition for ever.
    step = TransformStep::Over;
    // The transition still counts as running during DoStart, so a request made there needs
    // `force`. Such a request sets the step back to the start, and that holds because Over was
    // assigned before the call.
    if (Once(Action_StateStart)) StateManager::Instance().DoStateStart();
}

}  // namespace Corvane
