// The publisher's channel: every operation goes to the publisher adapter, and the adapter's answers come back in the
// shapes of QuendSDKBase. Its receivers hold the channel weakly, since a second init replaces it while answers to the
// first may still be on their way.
#pragma once

#include <memory>
#include <string>

#include "sdk/channel/QuendSDKBase.h"
#include "sdk/publisher/IVexaCallbacks.h"

// Each kind of adapter answer has its own nested receiver type. The init and A/B receivers hold
// the channel, the login, switch and bind receivers hold the caller's callback, and the others
// hold nothing. The weak pointers come from shared_from_this support, which works only while a
// shared_ptr owns the object, so the channel must be created as one and cannot hand itself out
// from its constructor.
class QuendPimaruSDK : public QuendSDKBase, public std::enable_shared_from_this<QuendPimaruSDK> {
public:
    std::string ABConfig_payversion_key = "payversion";
    std::string ABConfig_payversion_defaultValue;
    // One ad unit for each pair of test group and platform. An id changed here affects only that
    // pair, so the four have to be kept apart when they are replaced.
    std::string A_IOS_PIMARU_REWARDID = "731504826";
    std::string B_IOS_PIMARU_REWARDID = "731504862";
    std::string A_Andorid_PIMARU_REWARDID = "731508413";
    std::string B_Andorid_PIMARU_REWARDID = "731508431";

    class VexaSdkInitCallback : public IVexaSdkInitCallback {
    public:
        // The pointer has to be locked for each use, and the result checked: it is null once the
        // channel has been destroyed.
        explicit VexaSdkInitCallback(std::weak_ptr<QuendPimaruSDK> sdk) : sdk(std::move(sdk)) {}
        void OnInitSuccess(const std::string& deviceID, const std::string& installID, const std::string& ssID,
                           const std::string& userUniqueID) override;

    private:
        std::weak_ptr<QuendPimaruSDK> sdk;
    };

    class VexaAbTestFinishCallback : public AbTestFinishCallback {
    public:
        explicit VexaAbTestFinishCallback(std::weak_ptr<QuendPimaruSDK> sdk) : sdk(std::move(sdk)) {}
        // The configuration comes by pointer, so it can be null. Its values are std::any, and
        // any_cast needs the exact stored type: a value stored as int cannot be read as
        // std::string.
        void onAbTestFinish(bool iOSAbTestEnabled, const std::map<std::string, std::any>* iOSAllConfig) override;

    private:
        std::weak_ptr<QuendPimaruSDK> sdk;
    };

    class VexaLoginCallback : public IVexaLoginCallback {
    public:
        // The callback is a std::function and may be empty; calling an empty one throws
        // std::bad_function_call.
        explicit VexaLoginCallback(LoginCallback callback) : callback(std::move(callback)) {}
        void OnError(int code, const std::string& message, int mode) override;
        void OnSuccess(const VexaUserEntity& user) override;

    private:
        LoginCallback callback;
    };

    // Implements the same adapter interface as the login receiver, but a SwitchCallback has no
    // place for LoginData: its caller learns only the outcome and the extra values.
    class VexaSwitchAccountCallback : public IVexaLoginCallback {
    public:
        explicit VexaSwitchAccountCallback(SwitchCallback callback) : callback(std::move(callback)) {}
        void OnError(int code, const std::string& message, int mode) override;
        void OnSuccess(const VexaUserEntity& user) override;

    private:
        SwitchCallback callback;
    };

    // Binding answers in the form of a login, so its caller gets LoginData as LogOn's caller does.
    class VexaVisitorBindCallback : public IVexaLoginCallback {
    public:
        explicit VexaVisitorBindCallback(LoginCallback callback) : callback(std::move(callback)) {}
        void OnError(int code, const std::string& message, int mode) override;
        void OnSuccess(const VexaUserEntity& user) override;
        // The same answer from the six values; the adapter does not call it.
        void OnSuccess(const std::string& token, const std::string& openID, const std::string& nickName,
                       const std::string& mobile, bool isRealName, bool isAdult);

    private:
        LoginCallback callback;
    };

    // Without a member for the channel or a callback, an answer cannot be tied to the LoadADV call
    // that caused it.
    class VexaRewardVideoAdCallback : public IVexaAdLoadCallback {
    public:
        void OnAdLoadComplete() override;
        void OnAdLoadError(int code, const std::string& errorMessage) override;
    };

    class VexaRewardAdInteractionCallback : public IVexaAdShowCallback {
    public:
        void OnAdShowBegin() override;
        // The verification flag arrives here and in OnAdShowVerify, so code that grants a reward
        // in both would grant it twice.
        void OnAdShowClose(bool rewardVerify, bool isComplete, bool isError) override;
        void OnAdShowComplete() override;
        void OnAdShowError(int code, const std::string& errorMessage) override;
        void OnAdShowClick() override;
        void OnAdShowVerify(bool rewardVerify, float rewardAmount, const std::string& rewardName) override;
    };

    class VexaPaySupportCallback : public IVexaPaySupportCallback {
    public:
        void OnResponse(bool isCanPay, int errorCode, const std::string& errorMsg) override;
    };

    // Holds no callback of its own; the pending payment's receivers are acPay and acResult in the
    // base class. The error code has to be turned into a PayResult before acResult can take it.
    class VexaPayCallback : public IVexaPayCallback {
    public:
        void OnPayResult(const std::string& externalOrderPayload, int errorCode, const std::string& errorMsg) override;
    };

    class VexaZqAntiAddiGlobalCallback : public IVexaZqAntiAddiGlobalCallback {
    public:
        void onTriggerAntiAddiction(int canPlayTime, bool autoPopup) override;
    };

    class VexaRealNameVerifiedCallback : public IVexaRealNameVerifiedCallback {
    public:
        void OnFail(int Errno, const std::string& ErrMsg) override;
        void OnSuc(bool isAdult) override;
    };

    class VexaDeviceRealNameVerifiedInfoCallback : public IVexaDeviceRealNameVerifiedInfoCallback {
    public:
        void OnFail(int errorNumber, const std::string& errMsg) override;
        void OnSuc(bool isRealNameVerified, bool isAdult) override;
    };

    // SDKPay sends a purchase to the publisher for a kind other than `none`; with `none` it would
    // deliver without payment.
    CurrentSDKEnum currentSDK() override { return CurrentSDKEnum::PimaruSDK; }
    // SDKPay passes a null acPay, so it must be tested before a call. The payment has to end in a
    // call of acResult or in an exception, because SDKPay sends no polling queries for it until
    // one of them happens.
    void Pay(EIDCSVPaytype payType, PayCallback acPay, PayResultCallback acResult) override;
    // SDKPay calls this after the delivery, and logs an exception from here without undoing the
    // delivery.
    void SendSuccess(const std::string& orderID) override;
    void Init() override;
    void PostInit() override;
    void LogOn(LoginCallback callback) override;
    void SwitchLogin(SwitchCallback callback) override;
    void Bind(LoginCallback callback) override;
    void LoadADV() override;
    void ShowADV() override;
    bool IsRewardAdReady() override;
    bool IsRewardAdLoading() override;
    bool IsVisitor() override;
    void RealNameVerified(std::function<void()> callBack) override;
    void GetDeviceRealNameVerifiedInfo(std::function<void(bool)> callBack) override;
    void OpenUIStartUser() override { IsOpenUIStartUser = false; }
    bool HaveRealName() override { return true; }
    bool HaveBind() override { return true; }
    bool NeedShowATT() override { return false; }
    // Follows NeedShowATT, so the button stays hidden on iOS too, where the base class would show
    // it.
    bool NeedShowATTBtn() override { return NeedShowATT(); }
    bool IsATTEnabled() override;
    bool GoToATTSetting() override;
    // Deliberately empty: the base version would write a log line.
    void ATTRequestTracking() override {}
    // Creates the pending payment's order on the game server.
    virtual void UpOrdrToServer();

    // Reads the A/B value and picks the rewarded-ad unit of the group.
    void GetABTestConfig();
    std::string GetAbConfig(const std::string& key, const std::string& defaultValue);
    void ChangePIMARU_REWARDID(const std::string& unitId);
};
