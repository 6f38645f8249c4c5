// Offers energy for watching a video. The first open argument says why; without a known one the last text stays.
#pragma once

#include "ui/SingletonUI.h"

class UIAdvTv : public SingletonUI<UIAdvTv> {
public:
    // Each is also the energy offered.
    static constexpr int OutOfEnergy = 1;
    static constexpr int Bonus = 2;

    UIAdvTv() : SingletonUI(EUIType::UIAdvTV, "UI_AdvTV") {}

private:
    void DoOpen(const Corvane::Args& args) override;
    void OnEventListen() override;
    void DoClose() override;

    std::string AdvInfo = "飞·起飞~芜湖~";
};
