// The scene-transition effect that fades to black and back. Without its screen, each half is over at once.
#pragma once

#include "engine/base/Ref.h"
#include "framework/states/TransformEffect.h"

class UITransitionsFade;

namespace Corvane {

class FadeInOutEffect : public TransformEffect {
public:
    FadeInOutEffect();

    void DoInAction() override;
    void DoInUpdate() override;
    void DoOutAction() override;
    void DoOutUpdate() override;
    void Destroy() override;

private:
    bool IsFading() const;

    Engine::Ref<UITransitionsFade> screen;
};

}  // namespace Corvane
