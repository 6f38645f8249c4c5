/*
 * Connects the game to the publisher's adapter. Requests that are answered later hand the adapter
 * a new callback object, whose methods turn the publisher's answer into calls on Login,
 * AntiAddiction or ZqSDKManager. The login, switch and bind objects carry the caller's callback;
 * the real-name and ad objects carry none and report to the singletons. Real-name answers and the
 * minors' trigger are posted to the main thread, while login and ad answers are handled inside the
 * publisher's call.
 */
#include "sdk/channel/QuendPimaruSDK.h"

#include "app/AppManager.h"
#include "engine/base/MainThread.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "save/sync/Login.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ZqSDKManager.h"
#include "sdk/antiaddiction/AntiAddiction.h"
#include "sdk/publisher/VexaPimaruChina.h"

namespace {

using Adapter = VexaPimaruChina;

LoginData ToLoginData(const VexaUserEntity& user) {
    // The values are matched by position. Two swapped texts, or the two swapped flags, would still
    // compile, so the order has to follow LoginData's constructor.
    return {user.Token, user.OpenID, user.NickName, user.Mobile, user.IsRealNameVerified, user.IsAdult};
}

// The account, never its token.
void LogLoginSuccess(const VexaUserEntity& user) {
    Logger::LogWarning(Engine::Format("登录成功 用户ID：{0} 昵称：{1} 手机号：{2} 是否实名：{3} 是否成年：{4}",
                                      Engine::EscapeControls(user.OpenID), Engine::EscapeControls(user.NickName),
                                      Engine::EscapeControls(user.Mobile), user.IsRealNameVerified, user.IsAdult));
}

void LogLoginError(int code, const std::string& message, int mode) {
    Logger::Log(
        Engine::Format("登录失败 错误码：{0} 错误信息：{1} mode：{2}", code, Engine::EscapeControls(message), mode));
}

bool IsIos() { return AppManager::channelID == channelEnum::ios; }

}  // namespace

// ---- Start-up

void QuendPimaruSDK::Init() {
    Adapter& adapter = Adapter::Require();
    // The callbacks get weak pointers, so the publisher may hold them without keeping the channel
    // alive. The channel must already be owned by a shared_ptr at this point; otherwise the
    // pointers are empty and neither answer reaches it.
    adapter.InitSDK(std::make_shared<VexaSdkInitCallback>(weak_from_this()),
                    std::make_shared<VexaAbTestFinishCallback>(weak_from_this()));
}

void QuendPimaruSDK::VexaSdkInitCallback::OnInitSuccess(const std::string& deviceID, const std::string& installID,
                                                        const std::string& ssID, const std::string& userUniqueID) {
    Logger::LogFormat("Pimaru SDK初始化成功  deviceID:{0}  installID:{1}  ssID:{2}  userUniqueID:{3}",
                      Engine::EscapeControls(deviceID), Engine::EscapeControls(installID), Engine::EscapeControls(ssID),
                      Engine::EscapeControls(userUniqueID));
    // If the channel has been destroyed in the meantime, lock gives null and the answer ends with
    // the log line.
    if (const auto channel = sdk.lock()) channel->IsSdkInitialized(true);
}

void QuendPimaruSDK::VexaAbTestFinishCallback::onAbTestFinish(bool, const std::map<std::string, std::any>*) {
    // The answer's own parameters are ignored. It serves as the signal to read the group, which
    // GetABTestConfig fetches by its key.
    if (const auto channel = sdk.lock()) channel->GetABTestConfig();
}

void QuendPimaruSDK::PostInit() {
    // The object is built without a pointer to this channel, so the trigger reaches AntiAddiction
    // whichever channel is current.
    Adapter::Require().SetAntiAddictionGlobalCallback(std::make_shared<VexaZqAntiAddiGlobalCallback>());
}

std::string QuendPimaruSDK::GetAbConfig(const std::string& key, const std::string& defaultValue) {
    return Adapter::Require().GetAbConfig(key, defaultValue);
}

void QuendPimaruSDK::ChangePIMARU_REWARDID(const std::string& unitId) { Adapter::Require().PIMARU_REWARDID = unitId; }

// Picks the rewarded ad unit from the test group and the platform. Group 0 takes the A units and
// group 1 the B units, each with one id for iOS and one for the rest. Any other value, an empty
// one included, leaves the unit id as it was.
void QuendPimaruSDK::GetABTestConfig() {
    const std::string value = GetAbConfig(ABConfig_payversion_key, ABConfig_payversion_defaultValue);
    // group is a view and owns no text, so value must stay alive and unchanged during the
    // comparisons. The trimming lets " 1 " count as group 1.
    const std::string_view group = Engine::Trim(value);
    // Cleared first, so that a later read which no longer gives group 1 does not keep the earlier
    // result.
    PIMARU_abConfig_Is_1 = false;
    if (!value.empty() && group == "0") {
        Logger::Log("ABTest配置获取为0   abConfigValue:" + Engine::EscapeControls(value));
        ChangePIMARU_REWARDID(IsIos() ? A_IOS_PIMARU_REWARDID : A_Andorid_PIMARU_REWARDID);
    } else if (group == "1") {
        Logger::Log("ABTest配置获取为1   abConfigValue:" + Engine::EscapeControls(value));
        PIMARU_abConfig_Is_1 = true;
        ChangePIMARU_REWARDID(IsIos() ? B_IOS_PIMARU_REWARDID : B_Andorid_PIMARU_REWARDID);
    }
    Logger::Log("PIMARU_REWARDID:" + Adapter::Require().PIMARU_REWARDID);
}

// ---- Accounts

void QuendPimaruSDK::LogOn(LoginCallback callback) {
    Logger::Log("~~~~~pimaru登录");
    // Raised before the adapter is called. In the reverse order, a success answered inside the
    // call would lower the flag and this line would raise it again.
    StopLogin = true;
    Adapter::Require().Login(std::make_shared<VexaLoginCallback>(std::move(callback)));
}

void QuendPimaruSDK::SwitchLogin(SwitchCallback callback) {
    Logger::Log("~~~~~pimaru切换账号");
    Adapter::Require().SwitchAccount(std::make_shared<VexaSwitchAccountCallback>(std::move(callback)));
}

void QuendPimaruSDK::Bind(LoginCallback callback) {
    Logger::Log("~~~~~绑定账号");
    Adapter::Require().VisitorBind(std::make_shared<VexaVisitorBindCallback>(std::move(callback)));
}

bool QuendPimaruSDK::IsVisitor() { return Adapter::Require().IsVisitor(); }

void QuendPimaruSDK::VexaLoginCallback::OnSuccess(const VexaUserEntity& user) {
    LogLoginSuccess(user);
    // This object keeps only the caller's callback, so the flag is lowered on the channel that is
    // current when the answer arrives.
    if (const auto& current = SDKManager::Instance().CurrentQuendSDK()) current->StopLogin = false;
    // Cleared before the callback runs, so that the receiver already finds the login finished and
    // may start another.
    Login::Instance().loginWaiting = false;
    if (callback) callback(true, ToLoginData(user), Corvane::Args::Null());
}

void QuendPimaruSDK::VexaLoginCallback::OnError(int code, const std::string& message, int mode) {
    LogLoginError(code, message, mode);
    Login::Instance().loginWaiting = false;
    // A failure has no login data; the publisher's code travels as the single extra argument,
    // where a success passes null.
    if (callback) callback(false, std::nullopt, {code});
}

// Each clears its own guard, so that a later switch or bind can run.
void QuendPimaruSDK::VexaSwitchAccountCallback::OnSuccess(const VexaUserEntity& user) {
    LogLoginSuccess(user);
    Login::Instance().isSwitchWaiting = false;
    // A switch answers with one argument list whose first entry depends on the flag: LoginData
    // after a success, the error code after a failure. A receiver has to test the flag before it
    // reads the entry.
    if (callback) callback(true, {ToLoginData(user)});
}

void QuendPimaruSDK::VexaSwitchAccountCallback::OnError(int code, const std::string& message, int mode) {
    LogLoginError(code, message, mode);
    Login::Instance().isSwitchWaiting = false;
    if (callback) callback(false, {code});
}

void QuendPimaruSDK::VexaVisitorBindCallback::OnSuccess(const VexaUserEntity& user) {
    // Passes the fields to the longer overload, so that both forms of the answer clear the guard
    // and run the callback in one place.
    OnSuccess(user.Token, user.OpenID, user.NickName, user.Mobile, user.IsRealNameVerified, user.IsAdult);
}

void QuendPimaruSDK::VexaVisitorBindCallback::OnSuccess(const std::string& token, const std::string& openID,
                                                        const std::string& nickName, const std::string& mobile,
                                                        bool isRealName, bool isAdult) {
    // This entity is built for the log alone and leaves the token out. The callback below receives
    // the token from the parameter.
    LogLoginSuccess({.OpenID = openID,
                     .NickName = nickName,
                     .Mobile = mobile,
                     .IsRealNameVerified = isRealName,
                     .IsAdult = isAdult});
    Login::Instance().isBindWaiting = false;
    if (callback)
        callback(true, LoginData(token, openID, nickName, mobile, isRealName, isAdult), Corvane::Args::Null());
}

void QuendPimaruSDK::VexaVisitorBindCallback::OnError(int code, const std::string& message, int mode) {
    LogLoginError(code, message, mode);
    Login::Instance().isBindWaiting = false;
    if (callback) callback(false, std::nullopt, {code});
}

// ---- Real-name checks and the minors' trigger, each handled one frame later

void QuendPimaruSDK::RealNameVerified(std::function<void()>) {
    // The unnamed parameter is unused. AntiAddiction has stored the receiver before this call,
    // which is why the callback object needs no state.
    Adapter::Require().RealNameVerified(std::make_shared<VexaRealNameVerifiedCallback>());
}

void QuendPimaruSDK::GetDeviceRealNameVerifiedInfo(std::function<void(bool)>) {
    Adapter::Require().GetDeviceRealNameVerifiedInfo(std::make_shared<VexaDeviceRealNameVerifiedInfoCallback>());
}

void QuendPimaruSDK::VexaRealNameVerifiedCallback::OnSuc(bool isAdult) {
    // AntiAddiction belongs to the main thread, so the answer is posted there. The lambda captures
    // only the value and not this object, which may be gone when it runs.
    Engine::MainThread::Post([isAdult] {
        Logger::LogFormat("实名认证成功 isAdult：{0}\n", isAdult);
        AntiAddiction::Instance().RealNameVerified_OnSuc(isAdult);
    });
}

void QuendPimaruSDK::VexaRealNameVerifiedCallback::OnFail(int Errno, const std::string& ErrMsg) {
    // ErrMsg arrives as a reference and is copied into the lambda, because the publisher's text
    // need not outlive this call.
    Engine::MainThread::Post([Errno, ErrMsg] {
        Logger::LogFormat("实名认证失败 Errno：{0},Errno : {1} \n", Errno, Engine::EscapeControls(ErrMsg));
        AntiAddiction::Instance().RealNameVerified_OnFail(Errno, ErrMsg);
    });
}

void QuendPimaruSDK::VexaDeviceRealNameVerifiedInfoCallback::OnSuc(bool isRealNameVerified, bool isAdult) {
    Engine::MainThread::Post([isRealNameVerified, isAdult] {
        Logger::LogFormat("获取设备实名认证信息成功 isRealNameVerified：{0},isAdult : {1} \n", isRealNameVerified,
                          isAdult);
        AntiAddiction::Instance().GetDeviceRealNameVerifiedInfo_OnSuc(isRealNameVerified, isAdult);
    });
}

void QuendPimaruSDK::VexaDeviceRealNameVerifiedInfoCallback::OnFail(int errorNumber, const std::string& errMsg) {
    Engine::MainThread::Post([errorNumber, errMsg] {
        Logger::LogFormat("获取设备实名认证信息失败 Errno：{0},Errno : {1} \n", errorNumber,
                          Engine::EscapeControls(errMsg));
        AntiAddiction::Instance().GetDeviceRealNameVerifiedInfo_OnFail(errorNumber, errMsg);
    });
}

void QuendPimaruSDK::VexaZqAntiAddiGlobalCallback::onTriggerAntiAddiction(int canPlayTime, bool autoPopup) {
    Logger::Log("onTriggerAntiAddiction  防沉迷回调 ");
    // Posting lets the publisher's call return before AntiAddiction acts, which matters because a
    // true autoPopup makes it quit the game.
    Engine::MainThread::Post([canPlayTime, autoPopup] {
        Logger::LogFormat("防沉迷回调： canPlayTime : {0}, autoPopup :{1} \n", canPlayTime, autoPopup);
        AntiAddiction::Instance().onTriggerAntiAddiction(canPlayTime, autoPopup);
    });
}

// ---- Rewarded ads

void QuendPimaruSDK::LoadADV() {
    Logger::Log("~~~~~pimaru加载广告");
    // Loading and showing use separate callback objects. This one reports the result of the load;
    // the one in ShowADV follows the ad from its start to its close.
    Adapter::Require().LoadRewardAd(std::make_shared<VexaRewardVideoAdCallback>());
}

void QuendPimaruSDK::ShowADV() {
    Logger::Log("ZqSDK::::::ShowRewardAd");
    Adapter::Require().ShowRewardAd(std::make_shared<VexaRewardAdInteractionCallback>());
}

bool QuendPimaruSDK::IsRewardAdReady() { return Adapter::Require().IsRewardAdReady(); }
bool QuendPimaruSDK::IsRewardAdLoading() { return Adapter::Require().IsRewardAdLoading(); }

void QuendPimaruSDK::VexaRewardVideoAdCallback::OnAdLoadComplete() {
    Logger::Log("[Game]OnAdLoadComplete");
    ZqSDKManager::Instance().OnZqSDKAdLoadSuccess();
}

void QuendPimaruSDK::VexaRewardVideoAdCallback::OnAdLoadError(int code, const std::string& errorMessage) {
    Logger::LogError(Engine::Format("[Game]OnAdLoadError: {0}{1}", code, Engine::EscapeControls(errorMessage)));
    ZqSDKManager::Instance().OnZqSDKAdLoadError(code, errorMessage);
}

void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowBegin() {
    Logger::Log("rewardVideoAd show");
    ZqSDKManager::Instance().OnZqSDKAdShow();
}
// A click is only logged and is not reported to ZqSDKManager.
void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowClick() { Logger::Log("rewardVideoAd bar click"); }

void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowClose(bool rewardVerify, bool isComplete, bool isError) {
    Logger::LogFormat("rewardVideoAd close {0},{1},{2}", rewardVerify, isComplete, isError);
    // The three flags go on unchanged. Whether the player gets the reward is not decided in this
    // class.
    ZqSDKManager::Instance().OnZqSDKAdClose(rewardVerify, isComplete, isError);
}

void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowComplete() {
    Logger::Log("rewardVideoAd complete");
    ZqSDKManager::Instance().OnZqSDKVideoComplete();
}

void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowError(int code, const std::string& errorMessage) {
    Logger::LogError(Engine::Format("rewardVideoAd error{0}{1}", code, Engine::EscapeControls(errorMessage)));
    ZqSDKManager::Instance().OnZqSDKVideoError(code, errorMessage);
}

// Only the verdict goes on. The publisher's number and text are left unnamed and dropped, so they
// cannot influence what the game grants.
void QuendPimaruSDK::VexaRewardAdInteractionCallback::OnAdShowVerify(bool rewardVerify, float, const std::string&) {
    Logger::Log("rewardVideoAd OnAdShowVerify");
    ZqSDKManager::Instance().OnAdShowVerify(rewardVerify);
}

// ---- ATT

bool QuendPimaruSDK::IsATTEnabled() {
    // The answer is fixed and the adapter is not asked, so a caller must not read false as the
    // player's refusal.
    Logger::Log("===========是否开启ATT权限=============False");
    return false;
}

bool QuendPimaruSDK::GoToATTSetting() {
    // Nothing is opened here; false tells the caller so.
    Logger::Log("===========跳转到系统设置=============False");
    return false;
}
