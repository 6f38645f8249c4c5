// The one door from the game to the channel SDK: start-up, game entry, purchase reports, sharing and the few device
// services that pass through the publisher. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "sdk/channel/QuendSDKBase.h"

class SDKManager {
public:
    // Made at the first use and kept for the process.
    static SDKManager& Instance();

    std::int64_t adVideoLoadTime = 0;  // Tick stamps of the rewarded-ad entry points.
    std::int64_t adVideoClickTime = 0;

    // Null before Init_Awake.
    const std::shared_ptr<QuendSDKBase>& CurrentQuendSDK() const { return currentQuendSDK; }
    void CurrentQuendSDK(std::shared_ptr<QuendSDKBase> sdk) { currentQuendSDK = std::move(sdk); }
    // The current channel; throws std::logic_error before Init_Awake.
    QuendSDKBase& Current() const;

    // Makes a new publisher channel current and starts it.
    void Init_Awake();
    static bool IsSDKInitSuccess();
    void PostInit(const std::string& gameVersion);
    CurrentSDKEnum GetCurrentSDK() const;
    void EnterGame();
    void OpenUserFeedback();
    void OnEventPurchase(const std::string& contentType, const std::string& contentName, const std::string& contentId,
                         int contentNumber, const std::string& paymentChannel, const std::string& currency,
                         bool isSuccess, int currencyAmount);
    void IOS_ATTRequestTracking();
    void VXShareText(const std::string& title, const std::string& content);
    void VXShareImage(const std::string& image, const std::string& title, const std::string& content);
    std::string VXGetDeviceID();
    std::string VXGetTextFromClipboard() { return ""; }
    int VXGetClipboardChangeCount() { return 0; }

    static bool IsOppLeisure() { return false; }
    static int CurMapID() { return 0; }
    static int CurMapLevelID() { return 0; }
    static int MaxMapID() { return 0; }
    static int MaxMapLevelID() { return 0; }
    static void SDKOutGame() {}
    static void VXReview() {}
    static void GotoStore() {}
    static void VXSetTextToClipboard(const std::string&) {}
    // The callback is never called.
    static void VXGetClipboardPattern(std::function<void(int)>) {}
    static void JumpOppoLeisureSubject() {}

private:
    std::shared_ptr<QuendSDKBase> currentQuendSDK;
};
