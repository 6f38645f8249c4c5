// The channel without a publisher: it answers on the device itself. Logins use an id kept on the device and answer on
// a later frame; ads count as watched at once; there is no payment.
#pragma once

#include "sdk/channel/QuendSDKBase.h"

class QuendNoneSDK : public QuendSDKBase {
public:
    CurrentSDKEnum currentSDK() override { return CurrentSDKEnum::none; }
    void Pay(EIDCSVPaytype, PayCallback, PayResultCallback) override {}
    void SendSuccess(const std::string&) override {}
    void Init() override;
    void LogOn(LoginCallback callback) override;
    void SwitchLogin(SwitchCallback callback) override;
    void Bind(LoginCallback callback) override;
    void LoadADV() override {}
    // Grants the pending reward at once.
    void ShowADV() override;
    bool IsRewardAdReady() override { return true; }
    bool IsRewardAdLoading() override { return false; }
    bool IsVisitor() override { return true; }
    void RealNameVerified(std::function<void()> callBack) override;
    void GetDeviceRealNameVerifiedInfo(std::function<void(bool)> callBack) override;
    void OpenUIStartUser() override { IsOpenUIStartUser = false; }
    bool HaveRealName() override { return false; }
    bool HaveBind() override { return true; }
};
