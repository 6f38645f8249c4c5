// Tells the player that a feature is not open yet.
#pragma once

#include "game/screens/FarmScreen.h"

class UINotice : public FarmPopup<UINotice> {
public:
    UINotice() : FarmPopup(EUIType::UINotice, "UINotice") {}

private:
    void DoStart() override {
        PopUpWnd = Widget<Engine::Transform>("Img_BG");
        OpenWndAnim();
    }

    void OnEventListen() override {
        CloseOnClick("Btn_Return");
        CloseOnClick("Btn_Confirm");
    }
};
