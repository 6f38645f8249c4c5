/*
 * Passes the game's SDK calls on to whichever layer handles them: the current channel, the
 * publisher adapter, the ad manager or the analytics events. Init_Awake has to run before PostInit
 * and GetCurrentSDK, which reach the channel through Current and throw without one. Calls that go
 * to VexaPimaruChina or ZqSDKManager do not depend on that channel.
 */
#include "sdk/SDKManager.h"

#include <stdexcept>

#include "app/AppManager.h"
#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"
#include "sdk/ads/ZqSDKManager.h"
#include "sdk/analytics/AsciiJson.h"
#include "sdk/analytics/SDKBuryingPoint.h"
#include "sdk/channel/QuendPimaruSDK.h"
#include "sdk/publisher/VexaPimaruChina.h"

SDKManager& SDKManager::Instance() { return Engine::Forever<SDKManager>(); }

QuendSDKBase& SDKManager::Current() const {
    if (!currentQuendSDK) throw std::logic_error("渠道SDK尚未初始化");
    return *currentQuendSDK;
}

void SDKManager::Init_Awake() {
    // The earlier channel lives on for as long as answers to it are on their way.
    auto channel = std::make_shared<QuendPimaruSDK>();
    // Made current before Init, so that code which Init reaches finds the new channel through
    // Current, not the former one or none.
    currentQuendSDK = channel;
    channel->Init();
}

bool SDKManager::IsSDKInitSuccess() {
    // Reads the pointer itself, as Current would throw: before Init_Awake the answer is simply
    // false.
    const auto& current = Instance().currentQuendSDK;
    return current && current->IsSdkInitialized();
}

void SDKManager::PostInit(const std::string&) { Current().PostInit(); }

CurrentSDKEnum SDKManager::GetCurrentSDK() const { return Current().currentSDK(); }

void SDKManager::EnterGame() { ZqSDKManager::Instance().SendV3_InitInfo(); }

void SDKManager::OpenUserFeedback() { VexaPimaruChina::Require().OpenUserFeedback(); }

void SDKManager::OnEventPurchase(const std::string& contentType, const std::string& contentName,
                                 const std::string& contentId, int contentNumber, const std::string& paymentChannel,
                                 const std::string& currency, bool, int currencyAmount) {
    VexaPimaruChina& adapter = VexaPimaruChina::Require();
    // The channel decides the form of the report. All but ios and ks send the full order through
    // the adapter's purchase call; those two send a generic "purchase" event that carries only the
    // amount, so 6 becomes amount 6 beside the fixed growth_deepevent.
    if (AppManager::channelID != channelEnum::ios && AppManager::channelID != channelEnum::ks) {
        // Only delivered orders are reported, whatever the caller says.
        adapter.OnEventPurchase(contentType, contentName, contentId, contentNumber, paymentChannel, currency, true,
                                currencyAmount);
        Logger::Log("充值回调 安卓 OnEventPurchase");
        return;
    }
    const Engine::Json data{{"amount", currencyAmount}, {"growth_deepevent", 1}};
    adapter.OnEventV3("purchase", AsciiJson::Write(data));
    Logger::Log("充值回调 IOS KS OnEventPurchase");
}

void SDKManager::IOS_ATTRequestTracking() { Logger::Log("IOS_ATTRequestTracking"); }

void SDKManager::VXShareText(const std::string& title, const std::string& content) {
    // Text without content is not reported. VXShareImage has no such check, and its image is not
    // used.
    if (content.empty()) return;
    SendShare(title, content);
}

void SDKManager::VXShareImage(const std::string&, const std::string& title, const std::string& content) {
    SendShare(title, content);
}

// A share is only recorded as an analytics event; no share sheet is opened from here.
void SDKManager::SendShare(const std::string& title, const std::string& content) {
    SDKBuryingPoint::Send_gt_join_system(400, title, 0, content, "分享", "", "", SDKBuryingPoint::Scene::Activity);
}

std::string SDKManager::VXGetDeviceID() { return Platform::Device::UniqueId(); }
