// Waits for a rewarded ad that is still loading. It shows the ad as soon as one is ready; after 10 s without one it
// gives up with a tip, and from 5 s left the player may give up with its close button. It counts in unscaled time, so
// a paused game still counts down.
#pragma once

#include "sdk/ads/XqmAnalytics.h"
#include "ui/SingletonUI.h"

namespace Engine {
class Button;
}

class UIPausePanel : public SingletonUI<UIPausePanel> {
public:
    static constexpr float WaitSeconds = 10;
    static constexpr float CloseButtonSeconds = 5;  // Left on the countdown when the close button shows.

    UIPausePanel();

    // The placement whose ad is awaited. A second request during the wait replaces it and keeps the countdown.
    void SetAdvType(XqmAnalytics::eAdvType _advType) { advType = _advType; }
    XqmAnalytics::eAdvType AdvType() const { return advType; }
    float SecondsLeft() const { return showtnTime; }

private:
    void DoStart() override;
    void DoOpen(const Corvane::Args& args) override;
    void OnEventListen() override;
    void DoUpdate(int deltaMs) override;

    void GiveUp(bool showTips);

    Engine::Ref<Engine::Button> closeBtn;
    float showtnTime = WaitSeconds;
    XqmAnalytics::eAdvType advType = XqmAnalytics::eAdvType::None;
};
