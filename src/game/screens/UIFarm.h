// The bubble over the hen house. It gives two eggs, and is then away until the hens have laid again.
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "framework/timers/ITimer.h"
#include "game/screens/FarmScreen.h"

class UIFarm : public FarmScreen<UIFarm> {
public:
    static constexpr float LayingSeconds = 15;
    static constexpr const char* LayingTimer = "Fram";

    UIFarm() : FarmScreen(EUIType::UIFarm, "UI_Farm") {}

    // The bubble's bobbing.
    void PlayFlyAnim();
    void StopFlyAnim() { Engine::Tweens::KillAll(*btnHouseRect); }
    void PlayCollectionAnim(Engine::Vec2 startPos, Engine::Vec2 endPos, const std::shared_ptr<Engine::Sprite>& sprite);

private:
    void DoStart() override;
    void OnEventListen() override { OnClick("Btn_House", {this, &UIFarm::CollectEggs}); }
    void CollectEggs();
    void OnEggsLaid();

    Engine::Ref<Engine::SceneObject> uiFarm;
    Engine::Ref<Engine::RectNode> btnHouseRect;
    Engine::Vec2 henhouseUIPos{0};
    Engine::Ref<Engine::Transform> jiwoTrans;
    Module::Timer::ITimer* timer = nullptr;
};
