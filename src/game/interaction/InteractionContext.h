// Names the target of the touch that is under way, and passes gestures on to it. A target may hand the touch over.
#pragma once

#include "game/interaction/IState.h"

namespace Game::Interaction {

class InteractionContext {
public:
    // The target is a component, or null. It is forgotten when it is destroyed, as by a scene load in mid-touch.
    void SetInteractionObj(IState* target) { state = dynamic_cast<Engine::Object*>(target); }
    IState* GetState() const { return dynamic_cast<IState*>(state.Get()); }

    // Each needs a target.
    void OnClickDown(Engine::Vec2 pos, Hit trans) const { Target().OnClickDown(pos, trans); }
    void OnClickUp(Engine::Vec2 pos, Hit trans) const { Target().OnClickUp(pos, trans); }
    void OnLongClick(Engine::Vec2 pos, Hit trans) const { Target().OnLongClick(pos, trans); }
    void OnDrap(Engine::Vec2 pos, Hit trans) const { Target().OnDrap(pos, trans); }
    void OnDrapEnd(Engine::Vec2 pos, Hit trans) const { Target().OnDrapEnd(pos, trans); }
    void OnOtherAreaUp(Engine::Vec2 pos, Hit trans) const { Target().OnOtherAreaUp(pos, trans); }

private:
    IState& Target() const { return dynamic_cast<IState&>(*state); }

    Engine::Ref<Engine::Object> state;
};

}  // namespace Game::Interaction
