// Offers a chance event: joining it loads the next scene in build order.
#pragma once

#include "engine/scene/Scenes.h"
#include "game/screens/FarmScreen.h"

class UIRandomEvent : public FarmPopup<UIRandomEvent> {
public:
    UIRandomEvent() : FarmPopup(EUIType::UIRandomEvent, "UI_RandomEvent") {}

private:
    void DoStart() override {
        PopUpWnd = Widget<Engine::Transform>("Wnd_RandomEvent");
        OpenWndAnim();
    }

    void OnEventListen() override {
        OnClick("Btn_Join", [] { Engine::Scenes::Load(Engine::Scenes::Active().buildIndex + 1); });
        CloseOnClick("Btn_BGReturn");
        CloseOnClick("Btn_Escape");
    }
};
