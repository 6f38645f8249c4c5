// The result of a rewarded ad, handed from the SDK's reports to the game. A report only records the result; the next
// frame's DoUpdate runs the handler, so that the reward and the tips come on the main thread at a known point of the
// frame. There is one pending reward for the whole game: a new request replaces it.
#pragma once

#include <functional>
#include <string>

class ADVCallBackEvent {
public:
    enum class CallBackStatus { None, Success, NotComplete, Error };

    static inline std::function<void()> videoCallBack;
    static inline CallBackStatus callBackStatus = CallBackStatus::None;

    static void SetVideoCallBack(std::function<void()> action) { videoCallBack = std::move(action); }
    static void clearVideoCallBack() { videoCallBack = nullptr; }

    // The SDK's reports. A second report before the next frame replaces the first.
    static void videoActionInvoke() { callBackStatus = CallBackStatus::Success; }
    static void videoCloseNotComplete() { callBackStatus = CallBackStatus::NotComplete; }
    static void videoActionError() { callBackStatus = CallBackStatus::Error; }

    // First in every frame.
    static void DoUpdate();
    static void videoActionInvokeImpl();
    static void videoCloseNotCompleteImpl();
    static void videoActionErrorImpl();

    // The wait for an ad ended without one.
    static void ShowADVideoFailed(bool showTips);
    // Starts over after a show that went wrong.
    static void StartShowCheckError();
    static void ShowMessage(const std::string& text);
};
