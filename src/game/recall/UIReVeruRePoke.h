// The hornet's-nest level's bar. Taps anywhere fill it against a drain; a touch that moves or lingers is no tap.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/input/GameInputManager.h"
#include "game/screens/FarmScreen.h"

class UIReVeruRePoke : public FarmScreen<UIReVeruRePoke> {
public:
    UIReVeruRePoke() : FarmScreen(EUIType::UIPokeMFWProgress, "UI_PokeMFWProgress") {}

    void TouchDown(int fingerID, Engine::Vec2 pos);
    void TouchPress(int fingerID, Engine::Vec2 pos);
    void TouchUp(int fingerID, Engine::Vec2 pos);

private:
    void DoStart() override;
    void DoUpdate(int deltaMs) override;
    void DoClose() override { StopListening(); }
    void StopListening();
    void Succeed();

    Engine::Ref<Engine::Image> imgProgress;
    Engine::Ref<Engine::Text> txtExplain;
    Engine::Vec2 TouchPos = GameInputManager::NoPoint;  // Of the touch that may still become a tap.
    double CurrentTime = 0;                             // When it began.
    float TimeOff = 1;                                  // The longest tap, in seconds.
    bool isFirstClick = true;
};
