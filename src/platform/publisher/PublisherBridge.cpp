/*
 * Plays the publisher's side of login, real-name checks, payment and reward ads without contacting
 * any service: a request is written to a call list, and its reply is made up from a script that
 * the caller can edit. Replies that go through callbacks are posted to the main thread's queue, so
 * they arrive after the request has returned, while plain queries answer at once. The script, the
 * receivers and the call list live outside the service object and therefore outlast a replacement
 * of it. None of them is locked.
 */
#include "platform/publisher/PublisherBridge.h"

#include <algorithm>

#include "engine/base/Forever.h"
#include "engine/base/Format.h"
#include "engine/base/MainThread.h"

namespace Platform {
namespace {

std::vector<PublisherCall>& CallList() { return Engine::Forever<std::vector<PublisherCall>>(); }

// Arguments are kept as texts in the order given here, so whoever compares them depends on both
// that order and the spelling.
void Record(std::string name, std::vector<std::string> arguments = {}) {
    CallList().push_back({std::move(name), std::move(arguments)});
}

PublisherReceivers& TheReceivers() { return Engine::Forever<PublisherReceivers>(); }

// Runs `answer` on the next frame. Each answer reads the script as it is then.
void Later(std::function<void()> answer) { Engine::MainThread::Post(std::move(answer)); }

PublisherScript& TheScript() { return Engine::Forever<PublisherScript>(); }

// Must be owned by a shared_ptr, since Steps calls shared_from_this, which throws
// std::bad_weak_ptr otherwise.
class StandInAd : public PublisherRewardAd, public std::enable_shared_from_this<StandInAd> {
public:
    void Load(const RewardAdRequest& request) override {
        Record("LoadRewardAd", {request.androidAdId, request.iosAdId, std::to_string(request.orientation),
                                request.userId, request.rewardName, std::to_string(request.rewardAmount)});
        const PublisherScript& script = TheScript();
        // The request stays in the call list, but no handler is ever raised for it.
        if (script.adOutcome == PublisherScript::AdOutcome::NoAnswer) return;
        if (script.adOutcome == PublisherScript::AdOutcome::LoadError) {
            // Copied now, so a later edit of the script does not alter an error already on its
            // way.
            const PublisherError error = script.adLoadError;
            return Steps({[this, error] { Raise(onLoadError, error.code, error.message); }});
        }
        Steps({[this] { Raise(onLoaded); }, [this] { Raise(onCached); }});
    }

    void Show() override {
        Record("ShowRewardAd");
        using enum PublisherScript::AdOutcome;
        // The outcome is chosen when Show is called and fixes the whole sequence. Complete, for
        // example, raises onShow, onRewardVerify, onVideoComplete and onClose, one frame apart.
        std::vector<std::function<void()>> steps{[this] { Raise(onShow); }};
        switch (TheScript().adOutcome) {
            case Complete:
            // LoadError concerns loading alone; an ad that is shown under it plays through like
            // Complete.
            case LoadError:
                steps.push_back([this] { Raise(onRewardVerify, true, 1.0f, std::string("AD Reward")); });
                steps.push_back([this] { Raise(onVideoComplete); });
                break;
            case Unverified:
                steps.push_back([this] { Raise(onRewardVerify, false, 0.0f, std::string("AD Reward")); });
                steps.push_back([this] { Raise(onVideoComplete); });
                break;
            case Skip: steps.push_back([this] { Raise(onSkipped); }); break;
            case ShowError: steps.push_back([this] { Raise(onVideoError); }); break;
            // Returns before onClose is added, so the ad opens and then stays silent.
            case NoAnswer: return Steps(std::move(steps));
        }
        steps.push_back([this] { Raise(onClose); });
        Steps(std::move(steps));
    }

    void Dispose() override {
        // Repeated calls are harmless and leave a single record.
        if (!disposed) Record("DisposeRewardAd");
        disposed = true;
    }
    bool IsDisposed() const override { return disposed; }

private:
    // Handlers are looked up when the step runs, so one assigned after Load or Show still gets its
    // event. An unset handler is skipped, and the sequence goes on.
    template <class Handler, class... Args>
    void Raise(const Handler& handler, const Args&... arguments) {
        // A copy, so that a handler may replace itself.
        if (disposed || !handler) return;
        const Handler call = handler;
        call(arguments...);
    }

    // One step in each frame, for as long as the ad lives.
    void Steps(std::vector<std::function<void()>> steps, std::size_t next = 0) {
        if (next >= steps.size()) return;
        // The captured self keeps the ad alive until its last step, even if the caller drops its
        // pointer, which is what makes the bare this inside the steps valid. The lambda is mutable
        // so that the list can be moved on to the next frame instead of copied.
        Later([self = shared_from_this(), steps = std::move(steps), next]() mutable {
            // A handler may dispose of the ad in the middle of a sequence; the remaining steps are
            // then dropped, onClose included.
            if (self->disposed) return;
            steps[next]();
            self->Steps(std::move(steps), next + 1);
        });
    }

    bool disposed = false;
};

PublisherError PayNotPossible() { return {-1, "pay not supported"}; }

class StandIn : public PublisherService {
public:
    void Init(std::function<void(const PublisherInitInfo&)> onInitSuccess) override {
        Record("Init");
        Later([onInitSuccess] {
            // With initSucceeds false nothing is called: this callback has no way to report a
            // failure.
            if (TheScript().initSucceeds && onInitSuccess) onInitSuccess(TheScript().initInfo);
        });
    }

    void NormalLogin() override { Answer("NormalLogin", LoginInvokeMode::Normal, TheScript().loginError, {}); }
    void SwitchAccount() override {
        Answer("SwitchAccount", LoginInvokeMode::Switch, TheScript().loginError, TheScript().switchUser);
    }
    void VisitorBindAccount() override {
        Answer("VisitorBindAccount", LoginInvokeMode::Bind, TheScript().bindError, {});
    }
    bool IsVisitor() override {
        Record("IsVisitor");
        return TheScript().isVisitor;
    }
    void OpenUserFeedback() override { Record("OpenUserFeedback"); }

    void RealNameAuth() override {
        Record("RealNameAuth");
        Later([] {
            const PublisherScript& script = TheScript();
            // Works on a copy, so a receiver may replace the registered ones while it runs.
            const PublisherReceivers receivers = TheReceivers();
            if (script.realNameError) {
                if (receivers.realNameFail) receivers.realNameFail(*script.realNameError);
            } else if (receivers.realNameSuccess) {
                receivers.realNameSuccess(script.isAdult);
            }
        });
    }

    void CheckDeviceRealName(std::function<void(bool, bool)> onSuccess,
                             std::function<void(const PublisherError&)> onFail) override {
        Record("CheckDeviceRealName");
        Later([onSuccess, onFail] {
            const PublisherScript& script = TheScript();
            if (script.deviceRealNameError) {
                if (onFail) onFail(*script.deviceRealNameError);
            } else if (onSuccess) {
                onSuccess(script.deviceRealNameVerified, script.isAdult);
            }
        });
    }

    void QueryPaySupport(std::int64_t totalAmount) override {
        Record("QueryPaySupport", {std::to_string(totalAmount)});
        Later([] {
            const bool canPay = TheScript().canPay;
            // The receiver is called in both cases, and its second argument carries code 0 when
            // payment is possible and -1 when not.
            if (const auto receiver = TheReceivers().paySupport)
                receiver(canPay, canPay ? PublisherError{0, ""} : PayNotPossible());
        });
    }

    // The payload is signed, so it is not kept.
    void Pay(const std::string&) override {
        Record("Pay");
        Later([] {
            if (const auto receiver = TheReceivers().payResult) receiver(TheScript().payResult);
        });
    }

    std::shared_ptr<PublisherRewardAd> CreateRewardVideoAd() override {
        Record("CreateRewardVideoAd");
        return std::make_shared<StandInAd>();
    }

    std::string GetAbConfig(const std::string& key, const std::string& defaultValue) override {
        Record("GetAbConfig", {key, defaultValue});
        const auto& values = TheScript().abValues;
        // A linear search in which the first of several equal keys wins.
        const auto found = std::ranges::find(values, key, &std::pair<std::string, std::string>::first);
        return found == values.end() ? defaultValue : found->second;
    }
    std::string GetSsid() override {
        Record("GetSsid");
        return TheScript().initInfo.ssId;
    }
    void OnEventV3(const std::string& eventName, const std::string& jsonData) override {
        Record("OnEventV3", {eventName, jsonData});
    }
    void OnEventPurchase(const PurchaseReport& report) override {
        // Numbers go through std::to_string and the flag becomes True or False, as in
        // RaiseAntiAddiction.
        Record("OnEventPurchase", {report.contentType, report.contentName, report.contentId,
                                   std::to_string(report.contentNumber), report.paymentChannel, report.currency,
                                   report.isSuccess ? "True" : "False", std::to_string(report.currencyAmount)});
    }

private:
    // An error takes precedence over a user, so a failed switch reports loginFail with mode Switch
    // even if a user was given. Both are fixed at the time of the call.
    static void Answer(const char* call, LoginInvokeMode mode, std::optional<PublisherError> error,
                       std::optional<PublisherUser> user) {
        Record(call);
        Later([mode, error = std::move(error), user = std::move(user)] {
            const PublisherReceivers receivers = TheReceivers();
            if (error) {
                if (receivers.loginFail) receivers.loginFail(*error, mode);
            } else if (receivers.loginSuccess) {
                // NormalLogin and VisitorBindAccount pass no user, so theirs is the script's user
                // in the frame of the answer.
                receivers.loginSuccess(user.value_or(TheScript().user), mode);
            }
        });
    }
};

std::unique_ptr<PublisherService>& Installed() { return Engine::Forever<std::unique_ptr<PublisherService>>(); }

}  // namespace

namespace PublisherBridge {

PublisherReceivers& Receivers() { return TheReceivers(); }

PublisherService& Service() {
    auto& service = Installed();
    if (!service) service = std::make_unique<StandIn>();
    return *service;
}

// Destroys the previous service, so references obtained from Service before this must not be used
// afterwards.
void Install(std::unique_ptr<PublisherService> service) { Installed() = std::move(service); }

PublisherScript& Script() { return TheScript(); }

// Needs no service: it records and answers by itself, whichever one is installed.
void RaiseAntiAddiction(AntiAddictionResult result) {
    Record("RaiseAntiAddiction", {std::to_string(result.canPlayTime), result.autoPopup ? "True" : "False"});
    Later([result] {
        if (const auto receiver = TheReceivers().antiAddiction) receiver(result);
    });
}

// A view of the live list: later requests extend it, which may invalidate references to its
// elements.
const std::vector<PublisherCall>& Calls() { return CallList(); }

int CountCalls(const std::string& name) {
    return static_cast<int>(std::ranges::count(CallList(), name, &PublisherCall::name));
}

// Replies already queued still arrive, and the script and receivers keep their values.
void ClearCalls() { CallList().clear(); }

}  // namespace PublisherBridge
}  // namespace Platform
