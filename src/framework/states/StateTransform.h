// The way from one game state to the next, a step each frame: cover the picture, leave the old state, load the new
// scene, uncover, start the new state. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "engine/scene/Scenes.h"
#include "framework/core/Singleton.h"
#include "framework/states/IState.h"
#include "framework/states/TransformEffect.h"

namespace Corvane {

class StateTransform : public Singleton<StateTransform> {
public:
    enum class TransformType { Nothing, FadeInOut };
    friend NAME_ENUM(TransformType, Nothing, FadeInOut);

    // While a transition runs, a request is refused with a warning unless it is forced; then it starts over. With
    // `isWaitForActive` the new scene is loaded but held back until allowSceneActivation.
    void TransformState(StateDefine state, std::shared_ptr<BaseStateParam> param = nullptr);
    void TransformState(StateDefine state, TransformType transformType, bool waitForActive = false, bool force = false,
                        std::shared_ptr<BaseStateParam> param = nullptr);
    void TransformState(StateDefine state, std::string scene, Arg param, TransformType transformType, bool force,
                        bool waitForActive);
    void allowSceneActivation();

    static bool IsTransform() { return Instance().isTransform; }
    static const std::string& CheckSceneName() { return Instance().nextSceneName; }
    StateDefine GetNextState() const { return isTransform ? nextState : StateDefine::STATE_NONE; }
    // From 0 to 5.
    float LoadLevelProcess() const { return async ? async->Progress() * 5 : 0; }

    // For the new state, from its DoLevelWasLoaded and its DoLevelAfter.
    bool CompleteLoadScene(int level);
    void NotifyLoadOver() { step = TransformStep::SceneTransformEnd; }

    // For StateManager and the effects.
    void Update();
    void Init() { action = 0; }
    void NotifySceneTransformInit();
    void NotifySceneTransformStart() { step = TransformStep::StateExit; }
    void NotifySceneTransformEnd() { step = TransformStep::StateStart; }
    void Over();

private:
    enum class TransformStep { SceneTransformStart, StateExit, LoadResource, SceneTransformEnd, StateStart, Over };

    // What happens once in a transition.
    enum : int {
        Action_SceneTransformStart = 1,
        Action_StateExit = 2,
        Action_LoadResource = 4,
        Action_StateStart = 8,
        Action_SceneTransformEnd = 16,
        Action_UnLoadAsset = 1024,
        Action_UnLoadSuccess = 2048,
        Action_OnLoad = 4096,
    };

    // True the first time that it is asked about this action in a transition.
    bool Once(int bit);
    void Cover();
    void LeaveState();
    void LoadScene();
    Engine::Routine UnloadUnusedAssets();
    void Uncover();
    void StartState();

    TransformType type = TransformType::Nothing;
    std::shared_ptr<TransformEffect> effect;
    TransformStep step = TransformStep::SceneTransformStart;
    int action = 0;
    Arg nextParam;
    StateDefine nextState = StateDefine::STATE_NONE;
    std::string nextSceneName;
    std::shared_ptr<Engine::SceneLoad> async;
    bool isTransform = false;
    bool isWaitForActive = false;
    bool gSceneWasLoaded = false;
};

}  // namespace Corvane
