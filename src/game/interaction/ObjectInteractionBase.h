// The base of every object of the world that answers to touches. It needs a collider on its own scene object and a
// place in the ObjectInteractionManager. A gesture that it does not list is dropped.
#pragma once

#include <memory>
#include <span>

#include "engine/base/Delegate.h"
#include "engine/scene/Behaviour.h"
#include "game/interaction/InteractionContext.h"

namespace Game::Interaction {

class ObjectInteractionBase : public Engine::Behaviour, public IState {
public:
    using Callback = Engine::Delegate<void(Engine::Vec2, Hit)>;

    Callback onClickUpCallBack{this, &ObjectInteractionBase::ClickUpCallBackEvent};
    Callback onClickDownCallBack{this, &ObjectInteractionBase::ClickDownCallBackEvent};
    Callback onLongClickCallBack{this, &ObjectInteractionBase::LongClickCallBackEvent};
    Callback onDragCallBack{this, &ObjectInteractionBase::DragCallBackEvent};
    Callback onDragEndCallBack{this, &ObjectInteractionBase::DragEndCallBackEvent};
    Callback onOherAreaUpCallBack{this, &ObjectInteractionBase::OtherAreaUpCallBaclEvent};

    void OnClickDown(Engine::Vec2 pos, Hit trans) override;
    void OnClickUp(Engine::Vec2 pos, Hit trans) override;
    void OnLongClick(Engine::Vec2 pos, Hit trans) override;
    void OnDrap(Engine::Vec2 pos, Hit trans) override;
    void OnDrapEnd(Engine::Vec2 pos, Hit trans) override;
    void OnOtherAreaUp(Engine::Vec2 pos, Hit trans) override;

    virtual std::span<const InteractionType> InteractionTypes() const = 0;
    // True for what belongs to the farm: it outlasts scene loads, and is hidden while another scene is active.
    virtual bool IsDontDestory() const = 0;

    // An override calls this first.
    virtual void DoStart();
    virtual void DoUpdate() {}

    bool CheckInteractionType(InteractionType kind) const;
    // The rest of the touch goes to `state`.
    void ChangeContextInteractionObj(IState* state) { Context->SetInteractionObj(state); }

protected:
    virtual void ClickDownCallBackEvent(Engine::Vec2 pos, Hit trans) = 0;
    virtual void ClickUpCallBackEvent(Engine::Vec2 pos, Hit trans) = 0;
    virtual void LongClickCallBackEvent(Engine::Vec2 pos, Hit trans) = 0;
    virtual void DragCallBackEvent(Engine::Vec2 pos, Hit trans) = 0;
    virtual void DragEndCallBackEvent(Engine::Vec2 pos, Hit trans) = 0;
    virtual void OtherAreaUpCallBaclEvent(Engine::Vec2 pos, Hit trans) = 0;
    // Before each drag handler: puts the object under the finger.
    virtual void OnDrapMove(Engine::Vec2 pos);

    std::shared_ptr<InteractionContext> Context;

private:
    void Dispatch(InteractionType kind, const Callback& callback, std::string_view name, Engine::Vec2 pos, Hit trans);
};

}  // namespace Game::Interaction
