// The game states by id, and the active one, to which it passes the engine's calls. States change only through
// StateTransform. Main thread only.
#pragma once

#include <map>
#include <memory>

#include "engine/base/Delegate.h"
#include "framework/core/Singleton.h"
#include "framework/states/IState.h"

namespace Corvane {

class StateManager : public Singleton<StateManager> {
public:
    using StateDefine = Corvane::StateDefine;

    bool IsPauseUpdate = false;  // Keeps DoUpdate from the active state; a transition still advances.

    StateManager();

    // Replaces the state of that id. STATE_NONE and a null state are ignored.
    void Register(StateDefine type, std::shared_ptr<IState> state);
    void UnRegister(StateDefine type) { stateList.erase(type); }
    bool IsHasState(StateDefine type) const { return stateList.contains(type); }
    // STATE_NONE between one state's exit and the next one's activation.
    StateDefine GetStateType() const { return curStateType; }
    StateDefine GetPreStateType() const { return preStateType; }
    // Empty, after an error line, for a state that is not registered.
    std::string GetSceneName(StateDefine type) const;

    // Forgets every state and stops listening to scene loads.
    void Clear();
    // Forgets the active state without its exit.
    void ClearState();

    // For the frame loop. During a transition the active state gets only DoGUI.
    void Update(int deltaTime);
    void DoFixedUpdate();
    void DoLateUpdate();
    void DoGUI() { Tell(&IState::DoGUI); }

    // For the transition.
    void SetActiveState(StateDefine nextType);
    void DoLevelBefore(const Arg& objParam) { Tell(&IState::DoLevelBefore, preStateType, objParam); }
    void DoStateUpdateLoad() { Tell(&IState::DoUpdateLoad); }
    void DoLevelAfter() { Tell(&IState::DoLevelAfter); }
    void DoStateStart() { Tell(&IState::DoStart, preStateType); }
    void DoStateExit(StateDefine nextType);

private:
    // Calls the active state, if there is one, and keeps it alive in case it has itself dropped meanwhile.
    template <class Method, class... Args>
    void Tell(Method method, const Args&... args) {
        if (const auto state = activeState) ((*state).*method)(args...);
    }

    std::map<StateDefine, std::shared_ptr<IState>> stateList;
    std::shared_ptr<IState> activeState;
    StateDefine preStateType = StateDefine::STATE_NONE;
    StateDefine curStateType = StateDefine::STATE_NONE;
    Engine::Action stopListening;
};

}  // namespace Corvane
