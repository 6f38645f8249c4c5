// A state machine for one entity of the game, with a global state that runs beside the current one. It has nothing to
// do with the game states of StateManager. T is the entity's type, and U the type of the states' ids.
#pragma once

#include <map>
#include <memory>
#include <stdexcept>
#include <utility>

#include "framework/logging/Logger.h"

namespace Corvane {

template <class T, class U>
class FSMState {
public:
    virtual ~FSMState() = default;

    virtual U StateID() const = 0;
    virtual void Enter(T& /*entity*/) {}
    virtual void Execute(T& /*entity*/) {}
    virtual void Exit(T& /*entity*/) {}
};

template <class T, class U>
class FSMStateMachine {
public:
    using State = std::shared_ptr<FSMState<T, U>>;

    // The entity must outlive the machine.
    explicit FSMStateMachine(T& entity) : owner(entity) {}

    void Update() {
        Tell(globalState, &FSMState<T, U>::Execute);
        Tell(currentState, &FSMState<T, U>::Execute);
    }

    // A change to the current state leaves it and enters it again. Null leaves no state current.
    void ChangeState(State state) {
        previousState = currentState;
        Tell(currentState, &FSMState<T, U>::Exit);
        currentState = std::move(state);
        Tell(currentState, &FSMState<T, U>::Enter);
    }
    void ChangeState(const U& stateID) {
        const auto found = stateRef.find(stateID);
        if (found == stateRef.end()) return Logger::LogError("There is no state assiciated with that definition");
        ChangeState(found->second);
    }
    void RevertToPreviousState() {
        if (previousState) ChangeState(previousState);
    }

    const State& GetCurrentState() const { return currentState; }
    bool IsInState(const U& stateID) const { return currentState && currentState->StateID() == stateID; }

    // The old global state gets no Exit.
    void SetGlobalState(State state) {
        globalState = std::move(state);
        Tell(globalState, &FSMState<T, U>::Enter);
    }

    // Throws std::invalid_argument for a null state, and for an id that is taken.
    State RegisterState(State state) {
        if (!state || !stateRef.emplace(state->StateID(), state).second) {
            throw std::invalid_argument("the state is null, or its id is registered already");
        }
        return state;
    }
    void UnRegisterState(const U& stateID) { stateRef.erase(stateID); }

private:
    // Takes its own share of the state, which may have itself replaced during the call.
    void Tell(State state, void (FSMState<T, U>::*call)(T&)) {
        if (state) ((*state).*call)(owner);
    }

    T& owner;
    State currentState;
    State previousState;
    State globalState;
    std::map<U, State> stateRef;
};

}  // namespace Corvane
