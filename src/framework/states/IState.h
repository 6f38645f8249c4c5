// A game state: one scene, and what happens on the way into it, in it and on the way out.
#pragma once

#include <string>

#include "engine/base/Enum.h"
#include "framework/core/Args.h"

// The base of what a transition hands to the next state. It arrives as a std::shared_ptr<BaseStateParam>.
class BaseStateParam {
public:
    virtual ~BaseStateParam() = default;
};

namespace Corvane {

enum class StateDefine { STATE_NONE, MAIN_STATE };
NAME_ENUM(StateDefine, STATE_NONE, MAIN_STATE)

class IState {
public:
    virtual ~IState() = default;

    virtual std::string GetSceneName() const = 0;
    // Before its scene loads, and each frame while it does.
    virtual void DoLevelBefore(StateDefine preType, const Arg& objParam) = 0;
    virtual void DoUpdateLoad() = 0;
    // The scene is there and the old assets are gone. Answer with StateTransform::NotifyLoadOver.
    virtual void DoLevelAfter() = 0;
    // Any scene was loaded while this state is active. Answer with StateTransform::CompleteLoadScene.
    virtual void DoLevelWasLoaded(int level) = 0;
    virtual bool DoStart(StateDefine preType) = 0;
    virtual void DoFixedUpdate() = 0;
    // The frame's time in whole milliseconds.
    virtual void DoUpdate(int deltaTime) = 0;
    virtual void DoLateUpdate() = 0;
    virtual void DoGUI() = 0;
    virtual bool DoExit(StateDefine nextType) = 0;
};

}  // namespace Corvane
