// The corn level's instruction, and the button beside the fire that lights up once every ear is placed.
#pragma once

#include "game/screens/FarmScreen.h"

class UIIgnite : public FarmScreen<UIIgnite> {
public:
    UIIgnite() : FarmScreen(EUIType::UIIgnite, "UI_GameCollectionTip") {}

    void ActiveIgnite(const Corvane::Args& args);

private:
    void DoStart() override;
    void OnEventListen() override;
    void Ignite();

    Engine::Ref<Engine::Button> btnIgnite;
    Engine::Ref<Engine::Transform> DecodeTrans;  // The fire.
};
