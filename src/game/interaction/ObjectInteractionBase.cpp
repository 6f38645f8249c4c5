/*
 * Sends touch gestures on a world object to its handlers. Each entry point names a gesture kind
 * and a delegate, and one gate checks the kind against InteractionTypes() before it calls the
 * delegate. The delegates start out bound to the virtual event handlers, so a subclass normally
 * overrides those.
 */
#include "game/interaction/ObjectInteractionBase.h"

#include "framework/logging/Logger.h"
#include "game/interaction/CoordinateCommon.h"
#include "game/manager/GameManager.h"

using namespace Engine;

namespace Game::Interaction {

using enum InteractionType;

void ObjectInteractionBase::OnClickDown(Vec2 pos, Hit trans) {
    Dispatch(CLICK_DOWN, onClickDownCallBack, "onClickDownCallBack", pos, trans);
}

void ObjectInteractionBase::OnClickUp(Vec2 pos, Hit trans) {
    Dispatch(CLICK_UP, onClickUpCallBack, "onClickUpCallBack", pos, trans);
}

void ObjectInteractionBase::OnLongClick(Vec2 pos, Hit trans) {
    Dispatch(LONG_CLICK, onLongClickCallBack, "onLongClickCallBack", pos, trans);
}

void ObjectInteractionBase::OnDrap(Vec2 pos, Hit trans) {
    Dispatch(DRAP, onDragCallBack, "onDragCallBack", pos, trans);
}

void ObjectInteractionBase::OnDrapEnd(Vec2 pos, Hit trans) {
    Dispatch(DRAP_END, onDragEndCallBack, "onDrapEndCallBack", pos, trans);
}

void ObjectInteractionBase::OnOtherAreaUp(Vec2 pos, Hit trans) {
    Dispatch(OTHER_AREA_UP, onOherAreaUpCallBack, "OnOtherAreaUpCallBack", pos, trans);
}

void ObjectInteractionBase::Dispatch(InteractionType kind, const Callback& callback, std::string_view name, Vec2 pos,
                                     Hit trans) {
    if (!CheckInteractionType(kind)) return;
    // The move comes first, so a drag handler finds the object already at its new place. It also
    // happens when the delegate is empty.
    if (kind == DRAP) OnDrapMove(pos);
    if (!callback) return Logger::LogErrorFormat("{0} is null", name);
    callback(pos, trans);
}

bool ObjectInteractionBase::CheckInteractionType(InteractionType kind) const {
    return std::ranges::count(InteractionTypes(), kind) > 0;
}

// Context has to exist on the game manager by now, and ChangeContextInteractionObj works only
// after this.
void ObjectInteractionBase::DoStart() { Context = Manager::GameManager::Instance()->Context; }

void ObjectInteractionBase::OnDrapMove(Vec2 pos) {
    const Vec2 world = Conmmon::CoordinateCommon::Instance().ScreenToWorld({pos, 0});
    // The object keeps its own z, so a drag does not change its depth.
    Node().SetPosition({world, Node().Position().z});
}

}  // namespace Game::Interaction
