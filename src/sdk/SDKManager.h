// The one door from the game to the channel SDK: start-up, game entry, purchase reports, sharing and the few device
// services that pass through the publisher. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "sdk/ads/XqmAnalytics.h"
#include "sdk/channel/QuendSDKBase.h"

class SDKManager {
public:
    // Made at the first use and kept for the process.
    static SDKManager& Instance();

    // Tick stamps of real time at the rewarded-ad entry points.
    std::optional<std::int64_t> adVideoLoadTime;
    std::optional<std::int64_t> adVideoClickTime;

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

    // Rewarded ads. The game's entry is ShowADVideo_SkipIfUseTicket; `callback` is the reward.
    using eAdvType = XqmAnalytics::eAdvType;
    void ShowADVideo_SkipIfUseTicket(eAdvType advType, std::function<void()> callback,
                                     std::function<void()> closeCallback);
    // Shows a loaded ad at once, or asks for one and waits on the ad wait panel. `force` skips the 0.2 s gate.
    void ShowADVideo(eAdvType advType, std::function<void()> callback, bool force);
    void ShowADVideoSuccess(eAdvType advType);
    // Asks for an ad unless one is loaded or a load of the last 3 s is still running.
    void LoadADVideo();
    // Turns music and sound down while an ad plays, and back up; a channel the player switched off stays off.
    void SetMusicActive(bool isOn);

private:
    void SendShare(const std::string& title, const std::string& content);

    std::shared_ptr<QuendSDKBase> currentQuendSDK;
};
