/*
 * Hands login, switch and bind requests to whichever channel SDK is current; a request made while
 * its flag is up is dropped, and its callback is not run.
 */
#include "save/sync/Login.h"

#include "framework/logging/Logger.h"
#include "sdk/SDKManager.h"

void Login::OnSlientLogin(LoginCallback callback) {
    if (loginWaiting) return;
    loginWaiting = true;
    Logger::Log("pimaru静默登录");
    // Stored as a copy first, because the move below leaves the parameter unusable.
    loginCallBack = callback;
    SDKManager::Instance().Current().LogOn(std::move(callback));
}

void Login::OnSwitchAccount(SwitchCallback callback) {
    if (isSwitchWaiting) return;
    isSwitchWaiting = true;
    Logger::LogError("切换账号");
    SDKManager::Instance().Current().SwitchLogin(std::move(callback));
}

void Login::OnBindVisitorAccount(LoginCallback callback) {
    if (isBindWaiting) return;
    isBindWaiting = true;
    Logger::LogError("绑定账号");
    SDKManager::Instance().Current().Bind(std::move(callback));
}

bool Login::GetIsVisitorAccount() {
    const bool isVisitor = SDKManager::Instance().Current().IsVisitor();
    Logger::Log(Engine::Format("是否游客：{0}", isVisitor));
    return isVisitor;
}

bool Login::OpenAccount() {
    // True with no SDK as well as with PimaruSDK; other kinds give false.
    const CurrentSDKEnum kind = SDKManager::Instance().GetCurrentSDK();
    return kind == CurrentSDKEnum::none || kind == CurrentSDKEnum::PimaruSDK;
}
