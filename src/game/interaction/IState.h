// The gestures that a touch is turned into, and the interface of whatever receives them.
#pragma once

#include "engine/scene/Transform.h"

namespace Game::Interaction {

enum class InteractionType { CLICK_DOWN, CLICK_UP, LONG_CLICK, DRAP, DRAP_END, OTHER_AREA_UP, NONE };

// The transform of the collider under the finger. It is empty for a drag and for an other-area-up.
using Hit = const Engine::Ref<Engine::Transform>&;

// `pos` is the screen point of the touch.
class IState {
public:
    virtual void OnClickDown(Engine::Vec2 pos, Hit trans) = 0;
    virtual void OnClickUp(Engine::Vec2 pos, Hit trans) = 0;
    virtual void OnLongClick(Engine::Vec2 pos, Hit trans) = 0;
    virtual void OnDrap(Engine::Vec2 pos, Hit trans) = 0;
    virtual void OnDrapEnd(Engine::Vec2 pos, Hit trans) = 0;
    // Ends every touch, wherever the finger is lifted.
    virtual void OnOtherAreaUp(Engine::Vec2 pos, Hit trans) = 0;

protected:
    ~IState() = default;
};

}  // namespace Game::Interaction
