// The corn level: the player drags every ear to the fire and lights it, and wins a roasted one.
#pragma once

#include "framework/core/Args.h"
#include "game/recall/LevelControlBase.h"

namespace Manager {
class GameManager;
}

class LevelControlExplore : public LevelControlBase {
public:
    Engine::Ref<Manager::GameManager> gameManager;  // Taken when the level starts.
    Engine::Ref<Engine::Animator> exploreAnim;

    void PlayBakedCornAnim(const Corvane::Args& args);

    void Describe(Engine::Fields& fields) override { fields("exploreAnim", exploreAnim); }
    void OnFirstFrame() override;
    void OnDestroy() override;
};
