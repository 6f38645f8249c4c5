// The publisher's game services as the game reaches them: start-up, accounts, real-name and minors' play-time checks,
// pay, rewarded video ads, app-log analytics and A/B values. On a desktop a local stand-in answers, which records
// every call and answers on a later frame as its script says; by default init succeeds, login gives one stable adult
// visitor account, ads complete, and no minors' popup comes. A phone's host replaces it with the real service.
// Every answer arrives on the main thread. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

struct PublisherInitInfo {
    std::string deviceId;
    std::string installId;
    std::string ssId;
    std::string userUniqueId;
};

// How a login answer came about.
enum class LoginInvokeMode { Normal = 1, Bind = 2, Switch = 3 };

struct PublisherUser {
    std::string token;  // Never logged.
    std::string openId;
    int loginType = 0;
    std::string nickName;
    std::string avatar;
    bool isLogin = true;
    std::string mobile;
    bool isRealNameVerified = false;
    bool isAdult = false;
};

struct PublisherError {
    int code = 0;
    std::string message;
};

struct AntiAddictionResult {
    int canPlayTime = 0;
    bool autoPopup = false;  // The publisher has already shown its own popup to the player.
};

struct RewardAdRequest {
    std::string androidAdId;
    std::string iosAdId;
    int orientation = 2;
    bool isExpressAd = false;
    std::string userId;
    std::string rewardName;
    int rewardAmount = 1;
    std::string mediaExtra;
};

// One rewarded video. Its events come on later frames; once disposed it raises nothing more, so it may be disposed
// from inside its own handlers.
class PublisherRewardAd {
public:
    std::function<void(int code, const std::string& message)> onLoadError;
    std::function<void()> onLoaded;
    std::function<void()> onCached;
    std::function<void()> onShow;
    std::function<void()> onClose;
    std::function<void()> onVideoError;
    std::function<void(bool verified, float amount, const std::string& name)> onRewardVerify;
    std::function<void()> onClick;
    std::function<void()> onSkipped;
    std::function<void()> onVideoComplete;

    virtual ~PublisherRewardAd() = default;
    virtual void Load(const RewardAdRequest& request) = 0;
    virtual void Show() = 0;
    virtual void Dispose() = 0;
    virtual bool IsDisposed() const = 0;
};

// The eight values of a purchase report.
struct PurchaseReport {
    std::string contentType;
    std::string contentName;
    std::string contentId;
    int contentNumber = 0;
    std::string paymentChannel;
    std::string currency;
    bool isSuccess = false;
    int currencyAmount = 0;
};

// The receivers of the answers that are not tied to one request. Each may be empty.
struct PublisherReceivers {
    std::function<void(const PublisherUser&, LoginInvokeMode)> loginSuccess;
    std::function<void(const PublisherError&, LoginInvokeMode)> loginFail;
    std::function<void(bool isAdult)> realNameSuccess;
    std::function<void(const PublisherError&)> realNameFail;
    std::function<void(const AntiAddictionResult&)> antiAddiction;
    std::function<void(bool canPay, const PublisherError&)> paySupport;
    std::function<void(const PublisherError&)> payResult;  // Code 0 is a payment made.
};

// The service behind the bridge. The stand-in is the default one.
class PublisherService {
public:
    virtual ~PublisherService() = default;

    virtual void Init(std::function<void(const PublisherInitInfo&)> onInitSuccess) = 0;

    virtual void NormalLogin() = 0;
    virtual void SwitchAccount() = 0;
    virtual void VisitorBindAccount() = 0;
    virtual bool IsVisitor() = 0;
    virtual void OpenUserFeedback() = 0;

    virtual void RealNameAuth() = 0;
    virtual void CheckDeviceRealName(std::function<void(bool isRealNameVerified, bool isAdult)> onSuccess,
                                     std::function<void(const PublisherError&)> onFail) = 0;

    virtual void QueryPaySupport(std::int64_t totalAmount) = 0;
    virtual void Pay(const std::string& externalOrderPayload) = 0;

    virtual std::shared_ptr<PublisherRewardAd> CreateRewardVideoAd() = 0;

    virtual std::string GetAbConfig(const std::string& key, const std::string& defaultValue) = 0;
    virtual std::string GetSsid() = 0;
    virtual void OnEventV3(const std::string& eventName, const std::string& jsonData) = 0;
    virtual void OnEventPurchase(const PurchaseReport& report) = 0;
};

// What the stand-in answers. Tests and the host change it before or between calls.
struct PublisherScript {
    enum class AdOutcome {
        Complete,    // Shows, verifies the reward, completes and closes.
        Unverified,  // Completes, but the reward verification fails.
        Skip,        // Skipped and closed before the end.
        ShowError,   // Fails while showing, then closes.
        LoadError,   // Never loads.
        NoAnswer,    // Starts loading or showing and never answers.
    };

    bool initSucceeds = true;
    PublisherInitInfo initInfo{"standin-device", "standin-install", "standin-ss", "standin-user"};
    // The login, switch and bind answers: an account, or an error.
    PublisherUser user{"standin-token", "standin-visitor-0001", 1, "游客0001", "", true, "", true, true};
    std::optional<PublisherError> loginError;
    std::optional<PublisherUser> switchUser;  // The account a switch leads to; the login account when absent.
    std::optional<PublisherError> bindError;
    bool isVisitor = true;
    // The real-name check of the account and of the device.
    std::optional<PublisherError> realNameError;
    bool isAdult = true;
    std::optional<PublisherError> deviceRealNameError;
    bool deviceRealNameVerified = true;
    // Pay: whether it is possible, and what a payment answers.
    bool canPay = true;
    PublisherError payResult{0, "success"};
    AdOutcome adOutcome = AdOutcome::Complete;
    PublisherError adLoadError{40001, "no fill"};
    // A/B values by key; an absent key gives the caller's default.
    std::vector<std::pair<std::string, std::string>> abValues;
};

// One call that reached the stand-in, with its arguments as text. Tokens and pay payloads are not kept.
struct PublisherCall {
    std::string name;
    std::vector<std::string> arguments;
};

namespace PublisherBridge {

// The receivers that the adapter sets.
PublisherReceivers& Receivers();

// The stand-in until a host installs another.
PublisherService& Service();
void Install(std::unique_ptr<PublisherService> service);

// The stand-in's script and what it has been asked, oldest first.
PublisherScript& Script();
// Has the stand-in report the minors' play-time trigger on the next frame, as the publisher does when time runs out.
void RaiseAntiAddiction(AntiAddictionResult result);
const std::vector<PublisherCall>& Calls();
int CountCalls(const std::string& name);
void ClearCalls();

}  // namespace PublisherBridge
}  // namespace Platform
