/*
 * Asks the channel SDK for rewarded ads and turns its reports into a result for ADVCallBackEvent
 * and into analytics events. A load failure is kept as text until GetLoadRewardVideo takes it. A
 * show keeps its placement in curAdvType, which the later reports read to build their events, so
 * it must be set before the show starts. The builders hand a lambda to SDKBuryingPoint::Send,
 * which writes the payload and comes back to SendMarkPointEventV3, the last step before the
 * publisher's SDK.
 */
#include "sdk/ads/ZqSDKManager.h"

#include "app/GlobalGameData.h"
#include "engine/base/Format.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/record/PlayeData.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/analytics/AdPlacements.h"
#include "sdk/analytics/AsciiJson.h"
#include "sdk/analytics/SDKBuryingPoint.h"
#include "sdk/publisher/VexaPimaruChina.h"

using Engine::Json;

namespace {

// SDKBuryingPoint.cpp has its own copy of this text for the button events; both must stay equal
// for all ad events to carry one ad_type.
constexpr char RewardedVideo[] = "激励视频";

// The adapter answers these refusals at once, and no close report follows them.
bool EndsTheShow(int code) {
    return code == VexaPimaruChina::PIMARU_SHOW_REWARD_AD_EMPTY ||
           code == VexaPimaruChina::PIMARU_SHOW_REWARD_AD_TIMEOUT;
}

// The four common keys of the ad events, after the placement being shown.
Json AdPlay(XqmAnalytics::eAdvType advType) {
    using Scene = SDKBuryingPoint::Scene;
    // Inside a level the events carry the current map and level; elsewhere the scene's number
    // fills both keys. AddPower gives 70 and 70, ResurrectionAdv gives CurMapID and CurMapLevelID,
    // and a placement without a row gives 707 twice.
    const Scene scene = SDKBuryingPoint::AdvTypeToScienceID(advType);
    const bool inGame = scene == Scene::Game;
    return {{"play_id", inGame ? SDKManager::CurMapID() : static_cast<int>(scene)},
            {"play_lev", inGame ? SDKManager::CurMapLevelID() : static_cast<int>(scene)},
            {"max_play_id", SDKManager::MaxMapID()},
            {"max_play_lev", SDKManager::MaxMapLevelID()}};
}

// Tests the flags in the same order as OnZqSDKAdClose, so the reported result matches the action
// taken there. A completed video without a reward report has its own text, which keeps the two
// kinds of success apart in the analytics.
std::string ShowEndResult(bool isGetReward, bool isComplete, bool isError) {
    if (isGetReward) return "成功";
    if (isError) return "失败";
    return isComplete ? "成功2" : "跳过";
}

}  // namespace

std::string ZqSDKManager::Get_ad_position(eAdvType advType) {
    const AdPlacement* placement = FindAdPlacement(advType);
    return placement ? placement->position : "error_ad_position";
}

std::string ZqSDKManager::Get_ad_position_type(eAdvType advType) {
    const AdPlacement* placement = FindAdPlacement(advType);
    return placement ? placement->positionType : "error_ad_position_type";
}

bool ZqSDKManager::IsRewardAdvLoaded() const { return SDKManager::Instance().Current().IsRewardAdReady(); }

bool ZqSDKManager::IsAdvLoading() const { return SDKManager::Instance().Current().IsRewardAdLoading(); }

void ZqSDKManager::LoadRewardAdV() {
    // The reset comes before the request: done afterwards, it would wipe out a failure that the
    // channel reports while LoadADV is still running. Without a channel the default text simply
    // stays.
    LoadRewardVideo = DefaultLoadFailure;
    SendV3_LoadAD();
    if (const auto& channel = SDKManager::Instance().CurrentQuendSDK()) channel->LoadADV();
}

bool ZqSDKManager::ShowRewardAd(eAdvType advType) {
    // Set before ShowADV, because the show and close reports take their placement from here and
    // may arrive during the call. The returned true says only that the show was asked for; the
    // outcome comes through the reports.
    curAdvType = advType;
    SDKManager::Instance().Current().ShowADV();
    return true;
}

std::string ZqSDKManager::getPimaruAdvCodeID() const { return VexaPimaruChina::Require().PIMARU_REWARDID; }

int ZqSDKManager::RitId() const {
    const std::string unit = getPimaruAdvCodeID();
    // One leading minus is set aside so that the rest can be checked as plain digits: "-12"
    // passes, while "", "-", "+12" and "12a" throw. The parse then takes the whole unit, sign
    // included, and rejects what does not fit an int.
    const std::string_view digits = std::string_view(unit).substr(unit.starts_with('-') ? 1 : 0);
    const bool isDecimal = !digits.empty() && std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; });
    const auto id = isDecimal ? Engine::TryParse<int>(unit) : std::nullopt;
    if (!id) throw Engine::FormatError("the rewarded ad unit \"" + unit + "\" is no 32-bit number");
    return *id;
}

std::string ZqSDKManager::GetAbConfig(const std::string& key, const std::string& defaultValue) const {
    return VexaPimaruChina::Require().GetAbConfig(key, defaultValue);
}

std::string ZqSDKManager::GetLoadRewardVideo() {
    // Reading takes the failure: after error 5 with message "x" the stored "5,x" comes back behind
    // the prefix, and a second call returns the default text. The default is already a full
    // sentence and gets no prefix.
    const std::string failure = std::exchange(LoadRewardVideo, DefaultLoadFailure);
    return failure == DefaultLoadFailure ? failure : Engine::Format("视频加载失败:{0}", failure);
}

void ZqSDKManager::OnZqSDKAdLoadSuccess() { SendV3_LoadADCallBack(0); }

void ZqSDKManager::OnZqSDKAdLoadError(int errorCode, const std::string& message) {
    LoadRewardVideo = Engine::Format("{0},{1}", errorCode, message);
    SendV3_LoadADCallBack(errorCode);
}

void ZqSDKManager::OnZqSDKAdShow() { SendV3_ad_show(); }

void ZqSDKManager::OnZqSDKAdClose(bool isGetReward, bool isComplete, bool isError) {
    // The reward flag wins over an error, and an error wins over completion. A video that ran to
    // its end still invokes the reward action when no reward was reported.
    if (isGetReward) {
        ADVCallBackEvent::videoActionInvoke();
    } else if (isError) {
        ADVCallBackEvent::videoActionError();
    } else if (isComplete) {
        ADVCallBackEvent::videoActionInvoke();
    } else {
        ADVCallBackEvent::videoCloseNotComplete();
    }
    SendV3_ad_show_end(isGetReward, isComplete, isError);
}

void ZqSDKManager::OnZqSDKVideoError(int code, const std::string& message) {
    // The text is formatted now and moved into the task, which therefore does not depend on
    // `message` still existing when it runs.
    Engine::MainThread::Post(
        [tip = Engine::Format("视频展示失败{0}，{1}", code, message)] { ADVCallBackEvent::ShowMessage(tip); });
    // Other errors are followed by the close report, which brings the result.
    if (EndsTheShow(code)) ADVCallBackEvent::videoActionError();
}

void ZqSDKManager::SendV3_LoadAD() {
    SDKBuryingPoint::Send(gt_ad_request, [this] {
        Json json = AdPlay(curAdvType);
        json["ad_type"] = RewardedVideo;
        json["rit_id"] = RitId();
        return json;
    });
}

void ZqSDKManager::SendV3_LoadADCallBack(int errorcode) {
    SDKBuryingPoint::Send(gt_ad_send, [this, errorcode] {
        Json json = AdPlay(curAdvType);
        json["ad_type"] = RewardedVideo;
        json["rit_id"] = RitId();
        // Sent as a string, unlike rit_id, which is a number; a successful load reports "0".
        json["ad_code"] = std::to_string(errorcode);
        return json;
    });
}

void ZqSDKManager::SendV3_ad_show() {
    SDKBuryingPoint::Send(gt_ad_show, [this] {
        Json json = AdPlay(curAdvType);
        json["ad_type"] = RewardedVideo;
        json["ad_position_type"] = Get_ad_position_type(curAdvType);
        json["ad_position"] = Get_ad_position(curAdvType);
        json["rit_id"] = RitId();
        json["rit_scene"] = 0;
        return json;
    });
}

void ZqSDKManager::SendV3_ad_show_end(bool isGetReward, bool isComplete, bool isError) {
    SDKBuryingPoint::Send(gt_ad_show_end, [=, this] {
        Json json = AdPlay(curAdvType);
        json["ad_type"] = RewardedVideo;
        json["ad_position_type"] = Get_ad_position_type(curAdvType);
        json["ad_position"] = Get_ad_position(curAdvType);
        json["result"] = ShowEndResult(isGetReward, isComplete, isError);
        json["rit_id"] = RitId();
        return json;
    });
}

void ZqSDKManager::SendV3_InitInfo() {
    SDKBuryingPoint::Send(gt_init_info, [] {
        // Independent of curAdvType: play_id and play_lev are fixed, and the three counters go out
        // as strings.
        const PlayeData& player = PlayeData::Instance();
        const GlobalGameData& counters = GlobalGameData::Instance();
        return Json{{"user_id", player.Uid},
                    {"user_name", player.PlayerName},
                    {"play_id", 10},
                    {"play_lev", 10},
                    {"max_play_id", SDKManager::MaxMapID()},
                    {"max_play_lev", SDKManager::MaxMapLevelID()},
                    {"extra_1", std::to_string(counters.adWathcedTime)},
                    {"extra_2", std::to_string(counters.Day)},
                    {"extra_3", std::to_string(counters.onlineUninterrupted)}};
    });
}

void ZqSDKManager::SendMarkPointEventV3(std::string_view eventName, const std::string& jsonData) {
    // Send passes an empty payload when its builder threw, and this is where such an event is
    // dropped.
    if (jsonData.empty()) return;
    try {
        VexaPimaruChina::Require().OnEventV3(std::string(eventName), jsonData);
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("[埋点异常] SendMarkPointEventV3 {0}", Engine::EscapeControls(error.what()));
    }
}
