// The receivers that the publisher adapter answers, one interface for each kind of request. The channel SDK layer
// implements them; each answer arrives on the main thread.
#pragma once

#include <any>
#include <map>
#include <string>

#include "sdk/publisher/VexaUserEntity.h"

class IVexaSdkInitCallback {
public:
    virtual ~IVexaSdkInitCallback() = default;
    virtual void OnInitSuccess(const std::string& deviceID, const std::string& installID, const std::string& ssID,
                               const std::string& userUniqueID) = 0;
};

class AbTestFinishCallback {
public:
    virtual ~AbTestFinishCallback() = default;
    // `iOSAllConfig` is null (absent) when the SDK hands over no configuration.
    virtual void onAbTestFinish(bool iOSAbTestEnabled, const std::map<std::string, std::any>* iOSAllConfig) = 0;
};

class IVexaLoginCallback {
public:
    virtual ~IVexaLoginCallback() = default;
    virtual void OnError(int code, const std::string& message, int mode) = 0;
    virtual void OnSuccess(const VexaUserEntity& user) = 0;
};

class IVexaAdLoadCallback {
public:
    virtual ~IVexaAdLoadCallback() = default;
    virtual void OnAdLoadComplete() = 0;
    virtual void OnAdLoadError(int code, const std::string& errorMessage) = 0;
};

class IVexaAdShowCallback {
public:
    virtual ~IVexaAdShowCallback() = default;
    virtual void OnAdShowBegin() = 0;
    virtual void OnAdShowClose(bool rewardVerify, bool isComplete, bool isError) = 0;
    virtual void OnAdShowComplete() = 0;
    virtual void OnAdShowError(int code, const std::string& errorMessage) = 0;
    virtual void OnAdShowClick() = 0;
    virtual void OnAdShowVerify(bool rewardVerify, float rewardAmount, const std::string& rewardName) = 0;
};

class IVexaPaySupportCallback {
public:
    virtual ~IVexaPaySupportCallback() = default;
    virtual void OnResponse(bool isCanPay, int errorCode, const std::string& errorMsg) = 0;
};

class IVexaPayCallback {
public:
    virtual ~IVexaPayCallback() = default;
    virtual void OnPayResult(const std::string& externalOrderPayload, int errorCode, const std::string& errorMsg) = 0;
};

class IVexaZqAntiAddiGlobalCallback {
public:
    virtual ~IVexaZqAntiAddiGlobalCallback() = default;
    virtual void onTriggerAntiAddiction(int canPlayTime, bool autoPopup) = 0;
};

class IVexaRealNameVerifiedCallback {
public:
    virtual ~IVexaRealNameVerifiedCallback() = default;
    virtual void OnFail(int Errno, const std::string& ErrMsg) = 0;
    virtual void OnSuc(bool isAdult) = 0;
};

class IVexaDeviceRealNameVerifiedInfoCallback {
public:
    virtual ~IVexaDeviceRealNameVerifiedInfoCallback() = default;
    virtual void OnFail(int errorNumber, const std::string& errMsg) = 0;
    virtual void OnSuc(bool isRealNameVerified, bool isAdult) = 0;
};

// Declared for the SDK's global real-name answers; nothing implements it.
class IVexaGlobalRealNameAuthCallback {
public:
    virtual ~IVexaGlobalRealNameAuthCallback() = default;
    virtual void RealNameAuthSuccessCallback_fromAndroid(bool isRealNameValid, bool isAdult) = 0;
    virtual void RealNameAuthFailCallback_fromAndroid(int code, const std::string& message) = 0;
    virtual void RealNameAuthCallback_fromiOS(const std::string& json) = 0;
};

// Declared for a pay success reported by the SDK itself; nothing implements it.
class IVexaPaySuccessCallback {
public:
    virtual ~IVexaPaySuccessCallback() = default;
    virtual void PaySuccess(const std::string& openId, const std::string& orderNo, const std::string& expandParam) = 0;
};

// The native device class's way of handing back the advertising id.
class AGetOaidResult {
public:
    virtual ~AGetOaidResult() = default;
    virtual void onResult(const std::string& oaid) = 0;
};
