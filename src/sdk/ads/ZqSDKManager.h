// The game's side of the publisher's rewarded ads and analytics: it asks the current channel SDK for ads, takes its
// load and show reports, which only record a result for ADVCallBackEvent to handle in the next frame, builds the ad
// events, and owns the one sink that every analytics event goes through. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "framework/core/Singleton.h"
#include "sdk/ads/XqmAnalytics.h"

class ZqSDKManager : public Corvane::Singleton<ZqSDKManager> {
public:
    using eAdvType = XqmAnalytics::eAdvType;

    static constexpr char gt_ad_request[] = "gt_ad_request";
    static constexpr char gt_ad_send[] = "gt_ad_send";
    static constexpr char gt_ad_button_show[] = "gt_ad_button_show";
    static constexpr char gt_ad_button_click[] = "gt_ad_button_click";
    static constexpr char gt_ad_show[] = "gt_ad_show";
    static constexpr char gt_ad_show_end[] = "gt_ad_show_end";
    static constexpr char gt_init_info[] = "gt_init_info";

    static constexpr char DefaultLoadFailure[] = "视频加载失败，请检查网络后重试";

    std::string LoadRewardVideo = DefaultLoadFailure;  // The last load failure, as a tip would show it.
    eAdvType curAdvType = eAdvType::None;              // Of the ad being shown.

    // What the analytics events say of a placement.
    static std::string Get_ad_position(eAdvType advType);
    static std::string Get_ad_position_type(eAdvType advType);
    static eAdvType Get_rit_scene_describe(eAdvType advType) { return advType; }

    // Both need the current channel SDK.
    bool IsRewardAdvLoaded() const;
    bool IsAdvLoading() const;
    void LoadRewardAdV();
    bool ShowRewardAd(eAdvType advType);

    // The rewarded ad unit in use, and the same as a number. RitId throws for a unit that is no 32-bit decimal.
    std::string getPimaruAdvCodeID() const;
    int RitId() const;
    std::string GetAbConfig(const std::string& key, const std::string& defaultValue) const;

    void SetLoadRewardVideo(std::string text) { LoadRewardVideo = std::move(text); }
    // The tip for a wait that ended without an ad. Resets the stored failure.
    std::string GetLoadRewardVideo();

    // The channel SDK's reports.
    void OnZqSDKAdLoadSuccess();
    void OnZqSDKAdLoadError(int errorCode, const std::string& message);
    void OnZqSDKAdShow();
    void OnZqSDKAdClose(bool isGetReward, bool isComplete, bool isError);
    void OnZqSDKVideoError(int code, const std::string& message);
    void OnAdShowVerify(bool) {}
    void OnZqSDKVideoComplete() {}

    // The ad events and the start report.
    void SendV3_LoadAD();
    void SendV3_LoadADCallBack(int errorcode);
    void SendV3_ad_show();
    void SendV3_ad_show_end(bool isGetReward, bool isComplete, bool isError);
    void SendV3_InitInfo();

    // Hands an event to the publisher's analytics. An empty payload sends nothing; a failure is logged.
    void SendMarkPointEventV3(std::string_view eventName, const std::string& jsonData);
};
