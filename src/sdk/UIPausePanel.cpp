/*
 * Polls for a loaded ad in each update and leaves in one of two ways: it shows the ad, or GiveUp
 * ends the request through ADVCallBackEvent.
 */
#include "sdk/UIPausePanel.h"

#include "engine/base/Time.h"
#include "engine/ui/Button.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/ads/ZqSDKManager.h"
#include "ui/UIUtility.h"

UIPausePanel::UIPausePanel() : SingletonUI(EUIType::UIPausePanel, "UI_PausePanel") {
    layer_order = UILayerOrder::Notice;
}

void UIPausePanel::DoStart() {
    if (!mono()) return;
    closeBtn = Widget<Engine::Button>("CloseBtn");
    UIUtility::SetObjActive(closeBtn, false);
}

void UIPausePanel::DoOpen(const Corvane::Args&) { SetSortingLayer(Engine::SortingLayer::StopPanel); }

void UIPausePanel::OnEventListen() {
    // The player chose to leave, so no tip is shown.
    if (closeBtn) ListenEngineEvent(closeBtn->onClick, [this] { GiveUp(false); });
}

void UIPausePanel::DoUpdate(int) {
    // Checked ahead of the countdown, so an ad that is ready in the last frame is still shown.
    if (ZqSDKManager::Instance().IsRewardAdvLoaded()) {
        SDKManager::Instance().ShowADVideoSuccess(advType);
        Close();
        return;
    }
    showtnTime -= Engine::Time::UnscaledDelta();
    if (showtnTime <= CloseButtonSeconds) UIUtility::SetObjActive(closeBtn, true);
    if (showtnTime <= 0) GiveUp(true);
}

void UIPausePanel::GiveUp(bool showTips) {
    // Both ways of giving up end here: the pending reward is dropped, the sound comes back and the
    // next load is requested.
    Close();
    ADVCallBackEvent::ShowADVideoFailed(showTips);
}
