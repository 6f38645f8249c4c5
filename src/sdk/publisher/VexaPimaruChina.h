// The one place that calls the publisher's services. It lives on the scene object "VexaPimaru" of the first scene,
// survives scene loads, and wraps the services for the channel SDK layer: init and A/B values, accounts, real-name
// checks and the minors' play-time trigger, a rewarded ad with its own state and time-outs, pay and the order-status
// query, app-log analytics, and the publisher's age and region checks. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/scene/Behaviour.h"
#include "engine/scene/Fields.h"
#include "sdk/publisher/IVexaCallbacks.h"

namespace Platform {
class PublisherRewardAd;
struct PublisherUser;
enum class LoginInvokeMode;
}  // namespace Platform

class VexaPimaruChina : public Engine::Behaviour {
public:
    // Settings of the scene object. The scene supplies the values.
    std::string PIMARU_APPID;
    std::string PIMARU_APPNAME;
    std::string PIMARU_CHANNEL;  // A channelEnum member name.
    std::string PIMARU_REWARDID;
    std::string PIMARU_INTERSTITIALID;
    std::string PIMARU_LOGIN_MODE;
    bool PIMARU_DEUBG = false;
    std::string PIMARU_URL_SCHEME;
    std::string PIMARU_AUTOTRACK_APPID;
    std::string PIMARU_PLATFORM_APPID;
    std::string SERVER_APP_ID;
    // Signs the order payloads that the client builds. A secret: it comes from the environment, never from a file.
    std::string PAY_KEY;
    int VALID_TIME = 600;  // Seconds for which a signed order is valid.
    std::string AGE_LIMIT_TYPE;

    static constexpr int AD_LOAD_TIMEOUT = 60;
    static constexpr int AD_SHOW_TIMEOUT = 60;
    static constexpr int PIMARU_LOAD_REWARD_AD_LOADING = -1011;
    static constexpr int PIMARU_SHOW_REWARD_AD_EMPTY = -2011;
    static constexpr int PIMARU_SHOW_REWARD_AD_SHOWING = -2012;
    static constexpr int PIMARU_SHOW_REWARD_AD_ERROR = -2013;
    static constexpr int PIMARU_SHOW_REWARD_AD_TIMEOUT = -2014;

    using PostCallback =
        std::function<void(bool isHttpError, const std::string& result, const std::string& expandParam)>;
    using FormFields = std::map<std::string, std::any>;

    // The cached adapter, else the one on the scene object "VexaPimaru". Empty when there is none.
    static Engine::Ref<VexaPimaruChina> GetInstance();
    // Like GetInstance, but throws std::runtime_error when there is none.
    static VexaPimaruChina& Require();
    static void ShowLog(const std::string& msg);
    // Whole seconds since 1970 UTC, rounded to the nearest.
    static std::int64_t GetTimeStampNow();

    void InitSDK(std::shared_ptr<IVexaSdkInitCallback> initCallback,
                 std::shared_ptr<AbTestFinishCallback> abTestFinishCallback);
    void SetAntiAddictionGlobalCallback(std::shared_ptr<IVexaZqAntiAddiGlobalCallback> callback);

    std::string GetAbConfig(const std::string& key, const std::string& defaultValue);
    std::string GetSsid();
    void OnEventV3(const std::string& eventName, const std::string& jsonData);
    void OnEventPurchase(const std::string& contentType, const std::string& contentName, const std::string& contentId,
                         int contentNumber, const std::string& paymentChannel, const std::string& currency,
                         bool isSuccess, int currencyAmount);

    void Login(std::shared_ptr<IVexaLoginCallback> callback);
    void SwitchAccount(std::shared_ptr<IVexaLoginCallback> callback);
    void VisitorBind(std::shared_ptr<IVexaLoginCallback> callback);
    bool IsVisitor();
    void OpenUserFeedback();

    void RealNameVerified(std::shared_ptr<IVexaRealNameVerifiedCallback> callback);
    void GetDeviceRealNameVerifiedInfo(std::shared_ptr<IVexaDeviceRealNameVerifiedInfoCallback> callback);

    // Loads in landscape.
    void LoadRewardAd(std::shared_ptr<IVexaAdLoadCallback> callback);
    void LoadRewardAd(int orientation, std::shared_ptr<IVexaAdLoadCallback> callback);
    bool IsRewardAdLoading() const { return _isRewardAdLoading; }
    bool IsRewardAdReady() const { return _isRewardAdLoadedComplete; }
    void ShowRewardAd(std::shared_ptr<IVexaAdShowCallback> callback);

    void QueryPaySupport(std::int64_t totalAmount, std::shared_ptr<IVexaPaySupportCallback> callback);
    // Signs an order on the client; the game server normally does this.
    std::string BuildSignAndPayload(const std::string& openId, const std::string& subject, std::int64_t totalAmount,
                                    const std::string& productId, const std::string& expandParam);
    void Pay(const std::string& external_order_payload, std::shared_ptr<IVexaPayCallback> callback);
    void QueryPayOrderStatus(const std::string& openId, const std::string& externalOrderNo,
                             const std::string& expandParam, PostCallback callback);
    void SendPostRequest(const std::string& url, const FormFields& form, const std::string& expandParam,
                         PostCallback callback);

    // Each answers 1 or 0 for the flag, or -1 when the answer is missing or unusable.
    void CheckAreaSecurity(std::function<void(int isForbiddenArea)> callback);
    void CheckAgeConfig(std::function<void(int popupEnabled)> callback);
    void CheckAgeAnti(int age, std::function<void(int allowLogin, int allowPay)> callback);

    std::string GetImei();
    void GetOaid(std::shared_ptr<AGetOaidResult> result);
    void JumpToOtherApp(const std::string& url);

    void Describe(Engine::Fields& fields) override;
    void OnCreate() override;
    void OnFirstFrame() override;

private:
    void InitSuccess(const std::string& deviceID, const std::string& installID, const std::string& ssID,
                     const std::string& userUniqueID);
    void OnLoginSuccess(const Platform::PublisherUser& user, Platform::LoginInvokeMode mode);
    void OnLoginFail(int code, const std::string& msg, Platform::LoginInvokeMode mode);

    void LoadPimaruRewardAd(int orientation);
    void OnRewardAdLoaded();
    void LoadRewardVideoOnError(int code, const std::string& message);
    void RewardVideoOnShow();
    void RewardVideoOnClose();
    void RewardVideoOnError();
    void RewardVideoOnVerify(bool rewardVerify, float rewardAmount, const std::string& rewardName);
    void RewardVideoOnClick();
    void RewardVideoOnSkipped();
    void RewardVideoOnComplete();
    void DisposeRewardAd();

    void QueryPayCallback(bool canPay, int code, const std::string& msg);
    void PayResultCallback(int code, const std::string& msg);
    void HttpPost(const std::string& url, const FormFields& form, const std::string& expandParam,
                  PostCallback callback);

    static inline Engine::Ref<VexaPimaruChina> _instance;
    static inline bool _isInit = false;
    static inline std::shared_ptr<AbTestFinishCallback> mVexaAbTestFinishCallback;
    std::shared_ptr<IVexaSdkInitCallback> mVexaSdkInitCallback;

    bool _isRewardAdLoading = false;
    bool _isRewardAdShowing = false;
    bool _isRewardAdShowComplete = false;
    bool _isRewardAdShowError = false;
    bool _isRewardAdShowRewardVerify = false;
    bool _isRewardAdLoadedComplete = false;
    double _rewardAdLastLoadedTime = 0;  // Real time.
    double _rewardAdLastShowedTime = 0;
    std::shared_ptr<IVexaAdLoadCallback> _rewardAdLoadCallback;
    std::shared_ptr<IVexaAdShowCallback> _rewardAdShowCallback;
    std::shared_ptr<Platform::PublisherRewardAd> _vexaRewardAdVideo;

    std::function<void(int)> _checkAreaSecurityCallback;
    std::function<void(int)> _checkAgeConfigCallback;
    std::function<void(int, int)> _checkAgeAntiCallback;

    std::shared_ptr<IVexaLoginCallback> _loginCallback;  // One slot for login, switch and bind; never cleared.
    std::shared_ptr<IVexaPaySupportCallback> _vexaPaySupportCallback;
    std::string externalOrderPayload;
    std::shared_ptr<IVexaPayCallback> _vexaPayCallback;
};
