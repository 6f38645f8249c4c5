// The game's view of one distribution channel: its accounts, rewarded ads, pay and real-name checks behind one fixed
// set of operations. Game code reaches the current channel through SDKManager. Main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "config/tables/EIDCSVPaytype.h"
#include "engine/base/Enum.h"
#include "framework/core/Args.h"
#include "save/sync/LoginData.h"

// The channel kind of the current channel SDK. Only `none` and `PimaruSDK` are ever produced.
enum class CurrentSDKEnum { none = -1, PimaruSDK, OneSDK, JiuYouSDK, MuMuSDK };
NAME_ENUM(CurrentSDKEnum, none, PimaruSDK, OneSDK, JiuYouSDK, MuMuSDK)

class QuendSDKBase {
public:
    enum class PayResult { cancel = -1, fail, success };
    friend NAME_ENUM(PayResult, cancel, fail, success);

    // A reply's extra array may be null (Corvane::Args::Null), which differs from an empty one.
    using LoginCallback =
        std::function<void(bool ok, const std::optional<LoginData>& data, const Corvane::Args& extra)>;
    using SwitchCallback = std::function<void(bool ok, const Corvane::Args& extra)>;
    using PayCallback = std::function<void(const std::string&)>;
    using PayResultCallback = std::function<void(PayResult, const std::string&, const std::string&)>;

    bool PIMARU_abConfig_Is_1 = false;  // The A/B test put this install in group B.
    bool StopLogin = false;             // A publisher login is under way.
    PayCallback acPay;                  // The pending payment's receivers.
    PayResultCallback acResult;
    bool IsOpenUIStartUser = false;
    bool IsEnableAtt = false;

    virtual ~QuendSDKBase() = default;

    bool IsSdkInitialized() const { return isSdkInitialized; }
    void IsSdkInitialized(bool value) { isSdkInitialized = value; }

    virtual std::string pay_notifyUrlApi();
    virtual CurrentSDKEnum currentSDK() = 0;
    virtual void Pay(EIDCSVPaytype payType, PayCallback acPay, PayResultCallback acResult) = 0;
    virtual void SendSuccess(const std::string& orderID) = 0;
    virtual void Init() = 0;
    virtual void PostInit() {}
    virtual void LogOn(LoginCallback callback) = 0;
    virtual void SwitchLogin(SwitchCallback callback) = 0;
    virtual void Bind(LoginCallback callback) = 0;
    virtual void LoadADV() = 0;
    virtual void ShowADV() = 0;
    virtual bool IsRewardAdReady() = 0;
    virtual bool IsRewardAdLoading() = 0;
    virtual bool IsVisitor() = 0;
    // Both answer to AntiAddiction; the callback is accepted and ignored.
    virtual void RealNameVerified(std::function<void()> callBack) = 0;
    virtual void GetDeviceRealNameVerifiedInfo(std::function<void(bool)> callBack) = 0;
    // Only logs: the game stays.
    virtual void ExitGame();
    virtual void OpenUIStartUser() {}
    virtual bool HaveRealName() = 0;
    virtual bool HaveBind() = 0;
    virtual bool NeedShowATT();
    virtual bool NeedShowATTBtn();
    virtual bool IsATTEnabled();
    virtual bool GoToATTSetting();
    virtual void ATTRequestTracking();

    bool PIMARU_A_User() const { return false; }
    bool PIMARU_B_User() const { return false; }

private:
    bool isSdkInitialized = false;
};
