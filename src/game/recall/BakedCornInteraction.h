// An ear of corn. It follows the finger, is used up on reaching the fire, and jumps back when let go elsewhere, also
// over the interface, where no drag-end comes.
#pragma once

#include "game/interaction/ObjectInteractionBase.h"

namespace Game::Interaction {

class BakedCornInteraction : public ObjectInteractionBase {
public:
    Engine::Ref<Engine::SceneObject> placedLook;  // Optional: shown in the ear's stead once it is at the fire.

    std::span<const InteractionType> InteractionTypes() const override;
    bool IsDontDestory() const override { return false; }
    void DoStart() override;
    void Describe(Engine::Fields& fields) override { fields("placedLook", placedLook); }

protected:
    void ClickDownCallBackEvent(Engine::Vec2, Hit) override {}
    void ClickUpCallBackEvent(Engine::Vec2, Hit) override {}
    void LongClickCallBackEvent(Engine::Vec2, Hit) override {}
    void DragCallBackEvent(Engine::Vec2 pos, Hit trans) override;
    void DragEndCallBackEvent(Engine::Vec2, Hit) override {}
    void OtherAreaUpCallBaclEvent(Engine::Vec2, Hit) override { Node().SetPosition(startPos); }

private:
    void Place();

    Engine::Vec3 startPos{0};
};

}  // namespace Game::Interaction
