// The hub: a strip over the farm that shows the player record. Of its buttons only the search does something so far.
#pragma once

#include "ui/SingletonUI.h"

class UIMain : public SingletonUI<UIMain> {
public:
    UIMain() : SingletonUI(EUIType::Main, "UI_Main") {}

private:
    void DoOpen(const Corvane::Args&) override;
    void OnEventListen() override;

    void ShowLevel();
    void ShowExperience();
    void ShowPureIron();
    void ShowPower();
    void SetText(std::string_view widget, std::string_view text);
};
