/*
 * Settles a rewarded ad on the frame after its report. DoUpdate takes the recorded status and runs
 * one handler, which restores the sound that SDKManager turned down and then grants or drops the
 * pending reward. ShowADVideoFailed and StartShowCheckError skip the status and settle at once.
 */
#include "sdk/ads/ADVCallBackEvent.h"

#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ZqSDKManager.h"
#include "ui/messages/MessageManager.h"

void ADVCallBackEvent::DoUpdate() {
    // Taken first, so that a report that comes while its handler runs waits for the next frame.
    const CallBackStatus status = std::exchange(callBackStatus, CallBackStatus::None);
    try {
        switch (status) {
            case CallBackStatus::Success: videoActionInvokeImpl(); break;
            case CallBackStatus::NotComplete: videoCloseNotCompleteImpl(); break;
            case CallBackStatus::Error: videoActionErrorImpl(); break;
            case CallBackStatus::None: break;
        }
    } catch (const std::exception& error) {
        // The status was already reset, so a handler that throws is logged and not run again in
        // the next frame.
        Logger::LogException(error);
    }
}

void ADVCallBackEvent::videoActionInvokeImpl() {
    Logger::Log("视频回调：videoActionInvoke() !");
    SDKManager::Instance().SetMusicActive(true);
    if (videoCallBack) {
        // Taken out first: the reward may well ask for the next ad.
        const auto reward = std::exchange(videoCallBack, nullptr);
        // Because the slot is empty by now, a reward that requests another ad can store its own
        // callback without it being wiped afterwards.
        reward();
        Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnADVFinish);
    } else {
        Logger::LogError("视频回调：videoActionInvoke() why videoCallBack is null!!!");
    }
    SDKManager::Instance().LoadADVideo();
}

void ADVCallBackEvent::videoCloseNotCompleteImpl() {
    SDKManager::Instance().SetMusicActive(true);
    ShowMessage("跳过视频，没有奖励！");
    // Dropped so that a later success report cannot pay out for a skipped video; it would find no
    // callback and only log an error.
    clearVideoCallBack();
}

void ADVCallBackEvent::videoActionErrorImpl() {
    SDKManager::Instance().SetMusicActive(true);
    ShowMessage("视频播放失败！");
    clearVideoCallBack();
    SDKManager::Instance().LoadADVideo();
}

void ADVCallBackEvent::ShowADVideoFailed(bool showTips) {
    SDKManager::Instance().SetMusicActive(true);
    // The tip's text comes from the ad manager, and is read before the new load below is
    // requested.
    if (showTips) ShowMessage(ZqSDKManager::Instance().GetLoadRewardVideo());
    clearVideoCallBack();
    SDKManager::Instance().LoadADVideo();
}

void ADVCallBackEvent::StartShowCheckError() {
    SDKManager::Instance().SetMusicActive(true);
    ShowMessage("上次播放异常，重新加载视频，请稍后！");
    clearVideoCallBack();
    SDKManager::Instance().LoadADVideo();
}

void ADVCallBackEvent::ShowMessage(const std::string& text) { MessageManager::Instance().AddTips(text); }
