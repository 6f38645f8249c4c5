/*
 * Answers the channel requests locally, in the order a caller would see from a publisher. Login,
 * switch and bind go through Reply, which clears the matching waiting flag on a later frame and
 * then runs the callback. Real-name checks and ads are answered before the call returns.
 */
#include "sdk/channel/QuendNoneSDK.h"

#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "save/record/SaveRepository.h"
#include "save/sync/Login.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/antiaddiction/AntiAddiction.h"

namespace {

// The account that the last switch chose, else this device.
std::string LocalOpenId() {
    Logger::Log(" graphicsID = " + Engine::EscapeControls(Platform::Device::UniqueId()));
    return Platform::Preferences::GetString(SaveRepository::switchAccount, Platform::Device::UniqueId());
}

// Replies come on a later frame, as a publisher's would.
void Reply(std::function<void()> reply) {
    // An exception from a callback is caught inside the posted task and ends as a log line, so it
    // does not escape into the main thread's queue.
    Engine::MainThread::Post([reply = std::move(reply)] {
        try {
            reply();
        } catch (const std::exception& error) {
            Logger::LogError("thread " + Engine::EscapeControls(error.what()));
        }
    });
}

}  // namespace

void QuendNoneSDK::Init() {
    IsSdkInitialized(true);
    Logger::Log("NoneSdkInit");
}

void QuendNoneSDK::LogOn(LoginCallback callback) {
    // The id is read now and captured by value, so a change of the stored account before the reply
    // runs does not alter this login.
    const std::string openId = LocalOpenId();
    Logger::Log("editor login 返回openId " + Engine::EscapeControls(openId));
    Reply([callback, openId] {
        Login::Instance().loginWaiting = false;
        if (callback) callback(true, LoginData(openId), {-1});
    });
}

void QuendNoneSDK::SwitchLogin(SwitchCallback callback) {
    const std::string openId = LocalOpenId();
    Logger::LogError("~~Editor切换账号");
    Reply([callback, openId] {
        Login::Instance().isSwitchWaiting = false;
        if (callback) callback(true, {LoginData(openId), -1});
    });
}

void QuendNoneSDK::Bind(LoginCallback callback) {
    Logger::LogWarning("~~~~~绑定Bind");
    Reply([callback] {
        Login::Instance().isBindWaiting = false;
        // There is no account to bind here, so the answer is a refusal without login data and with
        // the code -1.
        if (callback) callback(false, std::nullopt, {-1});
    });
}

void QuendNoneSDK::ShowADV() { ADVCallBackEvent::videoActionInvoke(); }

void QuendNoneSDK::RealNameVerified(std::function<void()>) {
    // Works inside the call because AntiAddiction stores its receiver before asking the channel.
    // The unnamed parameter is unused.
    AntiAddiction::Instance().RealNameVerified_OnSuc(true);
    Logger::Log("RealNameVerified 没有");
}

void QuendNoneSDK::GetDeviceRealNameVerifiedInfo(std::function<void(bool)>) {
    AntiAddiction::Instance().GetDeviceRealNameVerifiedInfo_OnSuc(true, true);
    Logger::Log("GetDeviceRealNameVerifiedInfo");
}
