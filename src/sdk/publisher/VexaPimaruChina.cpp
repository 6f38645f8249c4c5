/*
 * Stands between the publisher's SDK and the game's receiver interfaces: a request stores or
 * captures the caller's receiver, hooks a handler into the bridge, and the handler passes the
 * answer on. InitSDK has to come before any login, since it installs the login handlers. One
 * rewarded ad at a time goes from load to show to close, and the load and show paths share its
 * flags and real-time stamps to refuse overlapping requests and give up on stuck ones. Payments
 * and order queries run beside this, and the age, region and order-status checks go straight to
 * web services.
 */
#include "sdk/publisher/VexaPimaruChina.h"

#include <cmath>
#include <stdexcept>

#include "engine/base/Clock.h"
#include "engine/base/Format.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/scene/SceneObject.h"
#include "framework/logging/Logger.h"
#include "platform/Deployment.h"
#include "platform/Device.h"
#include "platform/native/NativeCalls.h"
#include "platform/publisher/PublisherBridge.h"
#include "platform/web/WebRequest.h"
#include "sdk/pay/PayOrderMgr.h"

namespace {

using Platform::PublisherBridge::Service;

constexpr int LandscapeOrientation = 2;
constexpr auto RequestTimeout = std::chrono::seconds(10);
// These classes are looked up by name at run time, so renaming or stripping them in the Android
// build breaks the calls below without any compile error here.
const std::string DeviceInfoClass = "com.brenvo.device.DeviceInfo";
const std::string ToolUtilsClass = "com.brenvo.pimaru.VXPimaruToolUtils";

// Origins of the publisher's web services, and the package that the checks ask about.
std::string IpCheckOrigin() { return Platform::Deployment::Text("publisherIpCheckOrigin"); }
// Read at each call, so no deployment setting is needed while static objects are still being set
// up.
std::string WebApiOrigin() { return Platform::Deployment::Text("publisherWebApiOrigin"); }
std::string PackageIdentifier() { return Platform::Deployment::Text("packageIdentifier"); }
// Issued to the app for the age checks; sent as a header, so it is kept out of the package and the logs.
std::string AgeCheckToken() { return Platform::Deployment::Secret("FARM_AGE_CHECK_TOKEN"); }

// any_cast matches the exact stored type and converts nothing, so each supported type is tried on
// its own; a string literal is held as const char*, hence the second test. Any other type, an
// unsigned int for example, becomes an empty text, and HttpPost still sends the field, with no
// value.
std::string AnyText(const std::any& value) {
    if (const auto* text = std::any_cast<std::string>(&value)) return *text;
    if (const auto* text = std::any_cast<const char*>(&value)) return *text;
    if (const auto* number = std::any_cast<int>(&value)) return std::to_string(*number);
    if (const auto* number = std::any_cast<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::any_cast<bool>(&value)) return Engine::ToText(*flag);
    if (const auto* number = std::any_cast<double>(&value)) return Engine::ToText(*number);
    if (const auto* number = std::any_cast<float>(&value)) return Engine::ToText(*number);
    return "";
}

// The reply's "data" object when "code" is 0, else null.
std::optional<Engine::Json> DataOf(const Platform::WebResponse& response) {
    if (!response.Succeeded()) return std::nullopt;
    const auto reply = Engine::TryParseJson(response.Text()).value_or(Engine::Json());
    if (!reply.is_object()) return std::nullopt;
    const auto code = reply.find("code");
    // The type is tested before the value is read. A code of 0 passes, while a missing code, the
    // text "0" or 0.0 counts as a failed reply.
    if (code == reply.end() || !code->is_number_integer() || code->get<std::int64_t>() != 0) return std::nullopt;
    const auto data = reply.find("data");
    if (data == reply.end() || !data->is_object()) return std::nullopt;
    return *data;
}

// 1 or 0 for a JSON boolean, -1 for anything else.
int FlagOf(const std::optional<Engine::Json>& data, const char* name) {
    // A failed request and a missing flag both end as -1, so callers cannot tell them apart. A
    // numeric 1 is no JSON boolean and gives -1 too.
    if (!data) return -1;
    const auto flag = data->find(name);
    if (flag == data->end() || !flag->is_boolean()) return -1;
    return flag->get<bool>() ? 1 : 0;
}

// Whole seconds of real time, which setting the wall clock does not move.
std::int64_t SecondsSince(double realTime) {
    // Rounded down, so a limit is reached only after that many full seconds: 4.9 s counts as 4.
    return static_cast<std::int64_t>(std::floor(Engine::Clock::RealTime() - realTime));
}

// Sends one request with the age-check token and hands over the whole response, failed ones
// included; judging it is left to DataOf. logLine is kept as a bare pointer until the reply
// arrives, so it must outlive the request. The callers pass string literals.
void CheckGet(const std::string& pathAndQuery, const char* logLine,
              std::function<void(const Platform::WebResponse&)> done) {
    Platform::WebRequest request{.url = IpCheckOrigin() + pathAndQuery};
    request.headers = {{"token", AgeCheckToken()}};
    request.timeout = RequestTimeout;
    request.maxBodyBytes = Platform::MessageReplyBytes;
    Platform::WebOperation::Send(std::move(request), [logLine, done](Platform::WebOperation& operation) {
        const auto& response = operation.Response();
        VexaPimaruChina::ShowLog(logLine + response.Text());
        done(response);
    });
}

}  // namespace

// ---- The object

Engine::Ref<VexaPimaruChina> VexaPimaruChina::GetInstance() {
    // The scene is searched by object name only while no adapter is cached. If the object is not
    // there the result is an empty handle, which the caller must test before use.
    if (_instance) return _instance;
    if (const auto holder = Engine::SceneObject::Find("VexaPimaru"))
        _instance = holder->GetComponent<VexaPimaruChina>();
    return _instance;
}

// For callers that cannot go on without the adapter: it throws where GetInstance would return an
// empty handle.
VexaPimaruChina& VexaPimaruChina::Require() {
    const auto adapter = GetInstance();
    if (!adapter) throw std::runtime_error("没有找到 VexaPimaru 对象");
    return *adapter;
}

void VexaPimaruChina::ShowLog(const std::string& msg) {
    // Replies of the SDK and the servers are logged whole; with control characters escaped, a
    // reply that holds line breaks stays one log entry.
    Logger::Log("[vexa_pimaru_china]" + Engine::EscapeControls(msg));
}

std::int64_t VexaPimaruChina::GetTimeStampNow() {
    const auto sinceEpoch = Engine::Clock::UtcNow().time_since_epoch();
    // Rounded to the nearest second, not down: 10.6 s gives 11, so the stamp can be up to half a
    // second ahead. This is the wall clock; the ad timeouts use SecondsSince instead.
    return std::llround(std::chrono::duration<double>(sinceEpoch).count());
}

void VexaPimaruChina::Describe(Engine::Fields& fields) {
    // PAY_KEY is left out of this list on purpose of its source: OnCreate fills it from the
    // deployment's secrets.
    fields("PIMARU_APPID", PIMARU_APPID)("PIMARU_APPNAME", PIMARU_APPNAME)("PIMARU_CHANNEL", PIMARU_CHANNEL)(
        "PIMARU_REWARDID", PIMARU_REWARDID)("PIMARU_INTERSTITIALID", PIMARU_INTERSTITIALID)(
        "PIMARU_LOGIN_MODE", PIMARU_LOGIN_MODE)("PIMARU_DEUBG", PIMARU_DEUBG)("PIMARU_URL_SCHEME", PIMARU_URL_SCHEME)(
        "PIMARU_AUTOTRACK_APPID", PIMARU_AUTOTRACK_APPID)("PIMARU_PLATFORM_APPID", PIMARU_PLATFORM_APPID)(
        "SERVER_APP_ID", SERVER_APP_ID)("VALID_TIME", VALID_TIME)("AGE_LIMIT_TYPE", AGE_LIMIT_TYPE);
}

void VexaPimaruChina::OnCreate() {
    // Only an empty key is filled, so a value set before this runs is kept.
    if (PAY_KEY.empty()) PAY_KEY = Platform::Deployment::Secret("FARM_PAY_KEY");
}

void VexaPimaruChina::OnFirstFrame() {
    if (_isInit) return;
    _isInit = true;
    // The adapter has to outlive a scene change, since answers to logins, ads and payments go
    // through a handle to it and are dropped once it is gone.
    Owner().survivesSceneLoads = true;
    ShowLog(" init");
}

// ---- Init

void VexaPimaruChina::InitSDK(std::shared_ptr<IVexaSdkInitCallback> initCallback,
                              std::shared_ptr<AbTestFinishCallback> abTestFinishCallback) {
    // Both receivers are stored before Init is called, because InitSuccess reads them when the
    // answer comes.
    mVexaSdkInitCallback = std::move(initCallback);
    mVexaAbTestFinishCallback = std::move(abTestFinishCallback);
    Service().Init([self = Engine::Ref<VexaPimaruChina>(this)](const Platform::PublisherInitInfo& info) {
        if (self) self->InitSuccess(info.deviceId, info.installId, info.ssId, info.userUniqueId);
    });
    // The login handlers are installed once here and serve Login, SwitchAccount and VisitorBind
    // alike; those three only swap the receiver that the handlers find in _loginCallback.
    auto& receivers = Platform::PublisherBridge::Receivers();
    receivers.loginSuccess = [self = Engine::Ref<VexaPimaruChina>(this)](const Platform::PublisherUser& user,
                                                                         Platform::LoginInvokeMode mode) {
        if (self) self->OnLoginSuccess(user, mode);
    };
    receivers.loginFail = [self = Engine::Ref<VexaPimaruChina>(this)](const Platform::PublisherError& error,
                                                                      Platform::LoginInvokeMode mode) {
        if (self) self->OnLoginFail(error.code, error.message, mode);
    };
}

void VexaPimaruChina::InitSuccess(const std::string& deviceID, const std::string& installID, const std::string& ssID,
                                  const std::string& userUniqueID) {
    // The init receiver is answered first, then the A/B receiver. The latter gets false and null
    // here, so it learns only that the step is over; actual values are read one by one through
    // GetAbConfig. The local copies keep a receiver alive if it calls InitSDK again from inside
    // its answer.
    if (const auto callback = mVexaSdkInitCallback) callback->OnInitSuccess(deviceID, installID, ssID, userUniqueID);
    if (const auto callback = mVexaAbTestFinishCallback) callback->onAbTestFinish(false, nullptr);
}

void VexaPimaruChina::SetAntiAddictionGlobalCallback(std::shared_ptr<IVexaZqAntiAddiGlobalCallback> callback) {
    // The handler owns the receiver itself and needs no adapter, so it keeps working until another
    // one is set. With a null receiver the trigger is only logged.
    Platform::PublisherBridge::Receivers().antiAddiction = [callback](const Platform::AntiAddictionResult& result) {
        ShowLog(Engine::Format("TriggerAntiAddiction 是否已经自动弹窗：{0}", result.autoPopup) +
                Engine::Format("-- CanPlayTime : {0}", result.canPlayTime));
        if (callback) callback->onTriggerAntiAddiction(result.canPlayTime, result.autoPopup);
    };
}

// ---- A/B values and analytics

std::string VexaPimaruChina::GetAbConfig(const std::string& key, const std::string& defaultValue) {
    std::string value = Service().GetAbConfig(key, defaultValue);
    ShowLog("获取 AbConfig：" + value);
    return value;
}

std::string VexaPimaruChina::GetSsid() {
    std::string value = Service().GetSsid();
    ShowLog("获取 ssid:" + value);
    return value;
}

void VexaPimaruChina::OnEventV3(const std::string& eventName, const std::string& jsonData) {
    ShowLog("埋点 OnEventV3 eventName=" + eventName + "   data=" + jsonData);
    Service().OnEventV3(eventName, jsonData);
}

void VexaPimaruChina::OnEventPurchase(const std::string& contentType, const std::string& contentName,
                                      const std::string& contentId, int contentNumber,
                                      const std::string& paymentChannel, const std::string& currency, bool isSuccess,
                                      int currencyAmount) {
    Service().OnEventPurchase(
        {contentType, contentName, contentId, contentNumber, paymentChannel, currency, isSuccess, currencyAmount});
}

// ---- Accounts

void VexaPimaruChina::Login(std::shared_ptr<IVexaLoginCallback> callback) {
    // Login, SwitchAccount and VisitorBind share this one slot. If one starts while another is
    // still waiting, the waiting answer goes to the new receiver. The slot is not emptied after an
    // answer, so a later login result reaches the same receiver again.
    _loginCallback = std::move(callback);
    ShowLog("Pimaru bengin Login");
    Service().NormalLogin();
}

void VexaPimaruChina::SwitchAccount(std::shared_ptr<IVexaLoginCallback> callback) {
    _loginCallback = std::move(callback);
    ShowLog("Pimaru begin SwitchAccount");
    Service().SwitchAccount();
}

void VexaPimaruChina::VisitorBind(std::shared_ptr<IVexaLoginCallback> callback) {
    _loginCallback = std::move(callback);
    ShowLog("Pimaru begin VisitorBind");
    Service().VisitorBindAccount();
}

bool VexaPimaruChina::IsVisitor() { return Service().IsVisitor(); }

void VexaPimaruChina::OpenUserFeedback() { Service().OpenUserFeedback(); }

void VexaPimaruChina::OnLoginSuccess(const Platform::PublisherUser& user, Platform::LoginInvokeMode mode) {
    ShowLog("登录成功---openID:" + user.openId);
    // The publisher's user is copied into the project's own struct, so receivers need no platform
    // types. The mode travels as a plain int, just as it does on the failure path.
    VexaUserEntity entity{.Token = user.token,
                          .OpenID = user.openId,
                          .LoginType = user.loginType,
                          .NickName = user.nickName,
                          .Avatar = user.avatar,
                          .IsLogin = user.isLogin,
                          .Mobile = user.mobile,
                          .IsRealNameVerified = user.isRealNameVerified,
                          .IsAdult = user.isAdult,
                          .LoginInvokeMode = static_cast<int>(mode)};
    // A copy: the receiver may start another login, which replaces the slot.
    if (const auto callback = _loginCallback) callback->OnSuccess(entity);
}

void VexaPimaruChina::OnLoginFail(int code, const std::string& msg, Platform::LoginInvokeMode mode) {
    ShowLog(Engine::Format("登录失败---code:{0}---msg:{1}loginMode:{2}", code, msg, static_cast<int>(mode)));
    if (const auto callback = _loginCallback) callback->OnError(code, msg, static_cast<int>(mode));
}

// ---- Real-name checks

void VexaPimaruChina::RealNameVerified(std::shared_ptr<IVexaRealNameVerifiedCallback> callback) {
    auto& receivers = Platform::PublisherBridge::Receivers();
    // Both handlers are in place before RealNameAuth is called, so an immediate answer is not
    // missed. They replace the pair of an earlier call, whose receiver then hears nothing more.
    // They capture the receiver and not the adapter, so they answer even if the adapter is gone.
    receivers.realNameFail = [callback](const Platform::PublisherError& error) {
        ShowLog(Engine::Format("RealNameVerified OnFail:{0},errMsg:{1}", error.code, error.message));
        if (callback) callback->OnFail(error.code, error.message);
    };
    receivers.realNameSuccess = [callback](bool isAdult) {
        ShowLog(Engine::Format("RealNameVerified onSuc isAdult:{0}", isAdult));
        if (callback) callback->OnSuc(isAdult);
    };
    Service().RealNameAuth();
}

void VexaPimaruChina::GetDeviceRealNameVerifiedInfo(std::shared_ptr<IVexaDeviceRealNameVerifiedInfoCallback> callback) {
    // The handlers go with the call and not into the bridge's shared receivers, so this query does
    // not disturb a RealNameVerified that is still waiting.
    Service().CheckDeviceRealName(
        [callback](bool isRealNameVerified, bool isAdult) {
            ShowLog(Engine::Format("get device Verified onSuc isRealNameVerified:{0}---isAdult:{1}", isRealNameVerified,
                                   isAdult));
            if (callback) callback->OnSuc(isRealNameVerified, isAdult);
        },
        [callback](const Platform::PublisherError& error) {
            ShowLog(Engine::Format("get device Verified info OnFail:{0},errMsg:{1}", error.code, error.message));
            if (callback) callback->OnFail(error.code, error.message);
        });
}

// ---- The rewarded ad

void VexaPimaruChina::LoadRewardAd(std::shared_ptr<IVexaAdLoadCallback> callback) {
    LoadRewardAd(LandscapeOrientation, std::move(callback));
}

void VexaPimaruChina::LoadRewardAd(int orientation, std::shared_ptr<IVexaAdLoadCallback> callback) {
    // The new receiver takes the slot even if the load is then skipped. When an ad is still
    // loading, it first gets the "ad is loading" error and later the real result of that load,
    // while the earlier receiver gets nothing.
    _rewardAdLoadCallback = std::move(callback);
    LoadPimaruRewardAd(orientation);
}

void VexaPimaruChina::LoadPimaruRewardAd(int orientation) {
    // Three outcomes: an ad that is already loaded is answered at once as complete, one that is
    // still loading is refused until its time is up, and otherwise a new ad is created. The copy
    // keeps the receiver alive if it starts another load from inside its answer.
    const auto loadCallback = _rewardAdLoadCallback;
    if (_isRewardAdLoadedComplete) {
        ShowLog("skip loading ad，because ad is load complete");
        if (loadCallback) loadCallback->OnAdLoadComplete();
        return;
    }
    if (_isRewardAdLoading) {
        const std::int64_t elapsed = SecondsSince(_rewardAdLastLoadedTime);
        // An elapsed time equal to AD_LOAD_TIMEOUT already counts as timed out, and the code falls
        // through to replace the ad.
        if (elapsed < AD_LOAD_TIMEOUT) {
            ShowLog(Engine::Format("skip loading ad, ad is loading..., coat time:{0}", elapsed));
            if (loadCallback) loadCallback->OnAdLoadError(PIMARU_LOAD_REWARD_AD_LOADING, "ad is loading");
            return;
        }
        ShowLog("loading ad timeout，reload ad");
    }
    // An old ad is still held after a failed load or a load timeout, as neither disposes of it. It
    // has to go first, or its late events would change the flags of the new load.
    if (_vexaRewardAdVideo) {
        Logger::LogWarning("[vexa_pimaru_china]dispose the previous reward ad");
        DisposeRewardAd();
    }

    _vexaRewardAdVideo = Service().CreateRewardVideoAd();
    // The handlers go through a handle, since the adapter may be gone by the time the ad answers.
    const Engine::Ref<VexaPimaruChina> self(this);
    // These two handlers are attached before Load, since either may be the first answer. The show
    // handlers follow in OnRewardAdLoaded, so an ad that fails to load never gets them.
    _vexaRewardAdVideo->onLoadError = [self](int code, const std::string& message) {
        if (self) self->LoadRewardVideoOnError(code, message);
    };
    _vexaRewardAdVideo->onLoaded = [self] {
        if (self) self->OnRewardAdLoaded();
    };
    _vexaRewardAdVideo->onCached = [] { ShowLog("OnRewardAdCached callBack"); };

    ShowLog("begin to load ad");
    // The flags and the stamp are set before Load; set after it, they would overwrite the result
    // of an ad that answers from inside the call.
    _isRewardAdLoadedComplete = false;
    _isRewardAdLoading = true;
    _rewardAdLastLoadedTime = Engine::Clock::RealTime();
    // The device id stands for the user, so a load does not depend on a login having supplied an
    // account.
    _vexaRewardAdVideo->Load({.androidAdId = PIMARU_REWARDID,
                              .iosAdId = PIMARU_REWARDID,
                              .orientation = orientation,
                              .isExpressAd = false,
                              .userId = Platform::Device::UniqueId(),
                              .rewardName = "AD Reward",
                              .rewardAmount = 1,
                              .mediaExtra = ""});
}

void VexaPimaruChina::OnRewardAdLoaded() {
    ShowLog("RewardedAd did load");
    // The state is settled before the receiver is told: from here a further LoadRewardAd is
    // answered as complete at once instead of being refused as loading.
    _rewardAdLastLoadedTime = 0;
    _isRewardAdLoading = false;
    _isRewardAdLoadedComplete = true;
    if (const auto callback = _rewardAdLoadCallback) callback->OnAdLoadComplete();
    // Tested again because the receiver has just run, and its calls may have led to
    // DisposeRewardAd.
    if (!_vexaRewardAdVideo) return;
    const Engine::Ref<VexaPimaruChina> self(this);
    auto& ad = *_vexaRewardAdVideo;
    ad.onShow = [self] {
        if (self) self->RewardVideoOnShow();
    };
    ad.onClose = [self] {
        if (self) self->RewardVideoOnClose();
    };
    ad.onVideoError = [self] {
        if (self) self->RewardVideoOnError();
    };
    ad.onRewardVerify = [self](bool verified, float amount, const std::string& name) {
        if (self) self->RewardVideoOnVerify(verified, amount, name);
    };
    ad.onClick = [self] {
        if (self) self->RewardVideoOnClick();
    };
    ad.onSkipped = [self] {
        if (self) self->RewardVideoOnSkipped();
    };
    ad.onVideoComplete = [self] {
        if (self) self->RewardVideoOnComplete();
    };
}

void VexaPimaruChina::LoadRewardVideoOnError(int code, const std::string& message) {
    ShowLog(Engine::Format("RewardedAd OnLoadError， code={0}  message={1}", code, message));
    // The loading state ends before the answer, so the receiver may start a new load from inside
    // OnAdLoadError without being refused. The failed ad stays in its slot until that next load
    // disposes of it.
    _rewardAdLastLoadedTime = 0;
    _isRewardAdLoading = false;
    if (const auto callback = _rewardAdLoadCallback) callback->OnAdLoadError(code, message);
}

void VexaPimaruChina::ShowRewardAd(std::shared_ptr<IVexaAdShowCallback> callback) {
    // A refusal is answered to the callback just passed in and does not store it, so a show that
    // is still running keeps its own receiver.
    if (!_isRewardAdLoadedComplete) {
        ShowLog("rewarded ad is empty");
        if (callback) callback->OnAdShowError(PIMARU_SHOW_REWARD_AD_EMPTY, "ad is empty");
        return;
    }
    if (_isRewardAdShowing) {
        const std::int64_t elapsed = SecondsSince(_rewardAdLastShowedTime);
        if (elapsed < AD_SHOW_TIMEOUT) {
            ShowLog(Engine::Format("skip show ad, ad is showing..., coat time:{0}", elapsed));
            if (callback) callback->OnAdShowError(PIMARU_SHOW_REWARD_AD_SHOWING, "ad is showing");
            return;
        }
        ShowLog("showing ad timeout，please reload ad");
        // The running show sent no closing event in time, so the ad is given up and all load and
        // show state is reset; otherwise the next LoadRewardAd would report the dead ad as loaded.
        // This call still fails, and its caller has to load an ad before showing again. The
        // receiver of the stuck show is not told.
        _isRewardAdShowing = false;
        _rewardAdLastShowedTime = 0;
        DisposeRewardAd();
        _isRewardAdLoading = false;
        _rewardAdLastLoadedTime = 0;
        _isRewardAdLoadedComplete = false;
        if (callback) callback->OnAdShowError(PIMARU_SHOW_REWARD_AD_TIMEOUT, "ad showing timeout");
        return;
    }
    _rewardAdShowCallback = std::move(callback);
    // These three flags collect what happens during one show, and RewardVideoOnClose reports them
    // together. They are cleared here as well as at close, because a show given up on timeout
    // never reaches the close handler.
    _isRewardAdShowComplete = false;
    _isRewardAdShowError = false;
    _isRewardAdShowRewardVerify = false;
    ShowLog("begin show reward ad");
    // Set before Show, so that an event sent from inside that call can end the showing state
    // without being overwritten. The loaded flag stays true during the show and falls at close.
    _isRewardAdShowing = true;
    _rewardAdLastShowedTime = Engine::Clock::RealTime();
    if (_vexaRewardAdVideo) _vexaRewardAdVideo->Show();
}

void VexaPimaruChina::RewardVideoOnShow() {
    ShowLog("RewardedAd will show");
    if (const auto callback = _rewardAdShowCallback) callback->OnAdShowBegin();
}

void VexaPimaruChina::RewardVideoOnClick() {
    ShowLog("RewardedAd did click");
    if (const auto callback = _rewardAdShowCallback) callback->OnAdShowClick();
}

void VexaPimaruChina::RewardVideoOnComplete() {
    ShowLog("RewardedAd did completed");
    // Ends the watch for a stuck show, though the ad itself is released only at close. The
    // complete flag is kept for the close handler to report.
    _rewardAdLastShowedTime = 0;
    _isRewardAdShowing = false;
    _isRewardAdShowComplete = true;
    if (const auto callback = _rewardAdShowCallback) callback->OnAdShowComplete();
}

void VexaPimaruChina::RewardVideoOnVerify(bool rewardVerify, float rewardAmount, const std::string& rewardName) {
    ShowLog(Engine::Format("RewardedAd did Verify, rewardVerify={0} rewardAmount={1} rewardName={2}", rewardVerify,
                           rewardAmount, rewardName));
    // Complete, verify, error, skip and close each end the showing state themselves, so the result
    // does not depend on which of them the ad sends first or leaves out.
    _rewardAdLastShowedTime = 0;
    _isRewardAdShowing = false;
    // A failed verification must not close as rewarded.
    _isRewardAdShowRewardVerify = rewardVerify;
    if (const auto callback = _rewardAdShowCallback) callback->OnAdShowVerify(rewardVerify, rewardAmount, rewardName);
}

void VexaPimaruChina::RewardVideoOnError() {
    ShowLog("RewardedAd show error");
    _rewardAdLastShowedTime = 0;
    _isRewardAdShowing = false;
    // The receiver is told at once, and the flag is kept too, so a close that follows the error
    // reports isError as true.
    _isRewardAdShowError = true;
    if (const auto callback = _rewardAdShowCallback)
        callback->OnAdShowError(PIMARU_SHOW_REWARD_AD_ERROR, "unknow reason");
}

void VexaPimaruChina::RewardVideoOnSkipped() {
    ShowLog("RewardedAd did skip");
    // The receiver is not called for a skip. It learns of it from OnAdShowClose, where complete
    // and verify are false unless their events came earlier.
    _rewardAdLastShowedTime = 0;
    _isRewardAdShowing = false;
}

void VexaPimaruChina::RewardVideoOnClose() {
    ShowLog(Engine::Format("RewardedAd did close ShowComplete={0}  ShowError={1} isRewardAdShowRewardVerify={2}",
                           _isRewardAdShowComplete, _isRewardAdShowError, _isRewardAdShowRewardVerify));
    // Disposing only stops the ad's events; the object itself lives on until this handler has returned.
    DisposeRewardAd();
    // A loaded ad serves one show, so the next LoadRewardAd has to fetch a new one.
    _isRewardAdLoadedComplete = false;
    // The results are copied out because the members are reset before the receiver is called. A
    // video that was watched and verified closes as (true, true, false), a skipped one without
    // other events as (false, false, false).
    const bool verify = _isRewardAdShowRewardVerify;
    const bool complete = _isRewardAdShowComplete;
    const bool error = _isRewardAdShowError;
    _rewardAdLastShowedTime = 0;
    _isRewardAdShowing = false;
    _isRewardAdShowComplete = false;
    _isRewardAdShowError = false;
    _isRewardAdShowRewardVerify = false;
    // Last, so that a load started from inside the answer finds a clean state.
    if (const auto callback = _rewardAdShowCallback) callback->OnAdShowClose(verify, complete, error);
}

void VexaPimaruChina::DisposeRewardAd() {
    // Does nothing when no ad is held. The flags and stamps are left alone, so each caller has to
    // bring them in line with the missing ad itself.
    if (!_vexaRewardAdVideo) return;
    _vexaRewardAdVideo->Dispose();
    _vexaRewardAdVideo.reset();
}

// ---- Pay

void VexaPimaruChina::QueryPaySupport(std::int64_t totalAmount, std::shared_ptr<IVexaPaySupportCallback> callback) {
    // The receiver and the bridge handler are both set before the query is sent. A second query
    // replaces them, and an answer to the first would then go to the new receiver.
    _vexaPaySupportCallback = std::move(callback);
    Platform::PublisherBridge::Receivers().paySupport = [self = Engine::Ref<VexaPimaruChina>(this)](
                                                            bool canPay, const Platform::PublisherError& error) {
        if (self) self->QueryPayCallback(canPay, error.code, error.message);
    };
    Service().QueryPaySupport(totalAmount);
}

void VexaPimaruChina::QueryPayCallback(bool canPay, int code, const std::string& msg) {
    ShowLog(Engine::Format("example query  queryResult:{0},errMsg:{1}, canPay:{2}", code, msg, canPay));
    if (const auto callback = _vexaPaySupportCallback) callback->OnResponse(canPay, code, msg);
}

std::string VexaPimaruChina::BuildSignAndPayload(const std::string& openId, const std::string& subject,
                                                 std::int64_t totalAmount, const std::string& productId,
                                                 const std::string& expandParam) {
    PayOrderEntity entity(openId, subject, totalAmount, productId);
    // Not a constructor argument, so it has to be set before the entity is handed over for
    // signing.
    entity.expandParam = expandParam;
    ShowLog("Pay payOrder  = " + entity.ToString());
    return PayOrderMgr::GetInstance().BuildSignAndPayload(entity);
}

void VexaPimaruChina::Pay(const std::string& external_order_payload, std::shared_ptr<IVexaPayCallback> callback) {
    ShowLog("Pay external_order_payload = " + external_order_payload);
    // The publisher's result holds only a code and a message. The payload is kept so that
    // PayResultCallback can hand it back and the receiver can tell which order was meant. A second
    // Pay before the result replaces payload and receiver together.
    externalOrderPayload = external_order_payload;
    _vexaPayCallback = std::move(callback);
    Platform::PublisherBridge::Receivers().payResult =
        [self = Engine::Ref<VexaPimaruChina>(this)](const Platform::PublisherError& result) {
            if (self) self->PayResultCallback(result.code, result.message);
        };
    Service().Pay(external_order_payload);
}

void VexaPimaruChina::PayResultCallback(int code, const std::string& msg) {
    ShowLog(Engine::Format("example pay  onPayResult:{0},errMsg:{1}", code, msg));
    // The code is passed on uninterpreted; telling success from cancel or failure is up to the
    // receiver.
    if (const auto callback = _vexaPayCallback) callback->OnPayResult(externalOrderPayload, code, msg);
}

void VexaPimaruChina::QueryPayOrderStatus(const std::string& openId, const std::string& externalOrderNo,
                                          const std::string& expandParam, PostCallback callback) {
    // expandParam is not among the form fields and is never sent. It travels beside the request
    // and comes back unchanged as the callback's third argument, so the caller can match the reply
    // to its query.
    const FormFields form{{"app_id", SERVER_APP_ID},
                          {"open_id", openId},
                          {"external_order_no", externalOrderNo},
                          {"type", std::string("PARTNER")}};
    HttpPost(WebApiOrigin() + "/game_sdk/light_game/trade/partner/order_status", form, expandParam,
             std::move(callback));
}

void VexaPimaruChina::SendPostRequest(const std::string& url, const FormFields& form, const std::string& expandParam,
                                      PostCallback callback) {
    HttpPost(url, form, expandParam, std::move(callback));
}

void VexaPimaruChina::HttpPost(const std::string& url, const FormFields& form, const std::string& expandParam,
                               PostCallback callback) {
    Platform::NamedTexts fields;
    // Encoding needs plain text, so the std::any values are turned into strings first; the form
    // encoding then escapes them for the body.
    for (const auto& [name, value] : form) fields.emplace_back(name, AnyText(value));
    Platform::WebRequest request{.url = url};
    request.postBody = Engine::ToBytes(Platform::EncodeForm(fields));
    request.headers = {{"content-type", "application/x-www-form-urlencoded"}};
    request.timeout = RequestTimeout;
    request.maxBodyBytes = Platform::MessageReplyBytes;
    Platform::WebOperation::Send(std::move(request), [expandParam, callback](Platform::WebOperation& operation) {
        const auto& response = operation.Response();
        // The text is the reply body only if the request succeeded, and the error text otherwise,
        // so a callback must not assume that it holds JSON. The adapter is not captured, so the
        // answer arrives even if it is gone.
        const std::string result = response.Succeeded() ? response.Text() : response.error;
        ShowLog("HttpPost resstr = " + result);
        if (callback) callback(response.IsHttpError(), result, expandParam);
    });
}

// ---- Age and region checks

void VexaPimaruChina::CheckAreaSecurity(std::function<void(int)> callback) {
    // The answer is 1 for a forbidden area, 0 for an allowed one and -1 when it is unknown, for
    // instance after a timeout. A caller must treat -1 as its own case and not as true.
    _checkAreaSecurityCallback = std::move(callback);
    Platform::WebRequest request{.url = IpCheckOrigin() + "/game_ip_backend/v1/security"};
    request.postBody =
        Engine::ToBytes(Platform::EncodeForm({{"app_id", PIMARU_APPID}, {"package", PackageIdentifier()}}));
    request.headers = {{"content-type", "application/x-www-form-urlencoded"}};
    request.timeout = RequestTimeout;
    request.maxBodyBytes = Platform::MessageReplyBytes;
    Platform::WebOperation::Send(std::move(request),
                                 [self = Engine::Ref<VexaPimaruChina>(this)](Platform::WebOperation& operation) {
                                     const auto& response = operation.Response();
                                     ShowLog("CheckAreaSecurity response:" + response.Text());
                                     if (!self || !self->_checkAreaSecurityCallback) return;
                                     // Called through a copy, since the callback may start another
                                     // check, which replaces the stored function while it is still
                                     // running.
                                     const auto callback = self->_checkAreaSecurityCallback;
                                     callback(FlagOf(DataOf(response), "is_forbidden_area"));
                                 });
}

void VexaPimaruChina::CheckAgeConfig(std::function<void(int)> callback) {
    // One slot for this check: if a second call comes before the reply, both replies go to the
    // newer callback. If the adapter is gone by then, no answer is given.
    _checkAgeConfigCallback = std::move(callback);
    CheckGet("/game_ip_backend/v1/config?package_name=" + PackageIdentifier(), "CheckAgeConfig response:",
             [self = Engine::Ref<VexaPimaruChina>(this)](const Platform::WebResponse& response) {
                 if (!self || !self->_checkAgeConfigCallback) return;
                 const auto callback = self->_checkAgeConfigCallback;
                 callback(FlagOf(DataOf(response), "anti_addiction_age_popup_enable"));
             });
}

void VexaPimaruChina::CheckAgeAnti(int age, std::function<void(int, int)> callback) {
    _checkAgeAntiCallback = std::move(callback);
    CheckGet(
        Engine::Format("/game_ip_backend/v1/anti/ip?age={0}&game_app_id=", age) + PIMARU_APPID,
        "CheckAgeAnti response:", [self = Engine::Ref<VexaPimaruChina>(this)](const Platform::WebResponse& response) {
            if (!self || !self->_checkAgeAntiCallback) return;
            const auto callback = self->_checkAgeAntiCallback;
            const auto data = DataOf(response);
            // Without usable data both answers are unknown. With data each flag is judged alone:
            // allow_login true and no allow_pay gives (1, -1).
            if (!data) return callback(-1, -1);
            callback(FlagOf(data, "allow_login"), FlagOf(data, "allow_pay"));
        });
}

// ---- The makers' native classes

std::string VexaPimaruChina::GetImei() {
    // The value is returned directly, whereas GetOaid gets its value through a callback.
    return Platform::NativeCalls::Call<std::string>(DeviceInfoClass, "getIMEI", {Platform::CurrentActivity{}});
}

void VexaPimaruChina::GetOaid(std::shared_ptr<AGetOaidResult> result) {
    // The closure shares ownership of the receiver, so it stays alive until the native side
    // answers, even if the caller has let go of it.
    Platform::NativeCalls::Call(
        DeviceInfoClass, "getOaid",
        {Platform::CurrentActivity{}, Platform::NativeCallback([result](const std::string& oaid) {
             if (result) result->onResult(oaid);
         })});
}

void VexaPimaruChina::JumpToOtherApp(const std::string& url) {
    // An empty address is ignored here, before any native call is made.
    if (url.empty()) return;
    Platform::NativeCalls::Call(ToolUtilsClass, "jumpToOtherApp", {url});
}
