// The hornet's-nest level: after the opening, the player taps until the nest falls, and wins a jar of honey.
#pragma once

#include "framework/core/Args.h"
#include "game/recall/LevelControlBase.h"

class LevelControlFun : public LevelControlBase {
public:
    Engine::Ref<Engine::Animator> mfwAnim;

    void OnPlayMFWAnim(const Corvane::Args& args);

    void Describe(Engine::Fields& fields) override { fields("mfwAnim", mfwAnim); }
    void OnFirstFrame() override;
    void OnDestroy() override;
};
