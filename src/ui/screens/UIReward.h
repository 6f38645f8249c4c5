// The reward screen. Each "again" costs energy; when that has run out, the video offer takes its place.
#pragma once

#include "ui/SingletonUI.h"

class UIReward : public SingletonUI<UIReward> {
public:
    UIReward() : SingletonUI(EUIType::UIReward, "UI_Reward") {}

private:
    static constexpr int energyDeduction = 1;

    void OnEventListen() override;
    void OnAgainClick();

    float tempEnergy = 10;
};
