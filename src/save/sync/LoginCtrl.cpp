/*
 * Holds the current login and moves the game from one account to another. A switch runs in a fixed
 * order: LeaveAccount clears the old save and session, EnterSwitchAccount makes the switch data
 * the current login, and ReloadAfterSwitch raises the flag that RunLogin tests after the reload.
 */
#include "save/sync/LoginCtrl.h"

#include "app/AppManager.h"
#include "engine/base/Strings.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "platform/Preferences.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerData.h"
#include "save/sync/ServerCtrl.h"

std::optional<std::string> LoginCtrl::LoginOpenId() const {
    return loginData ? std::optional(loginData->openID) : std::nullopt;
}

void LoginCtrl::SetLoginData(LoginData data) {
    loginData = std::move(data);
    SaveOpenIdPrefs();
}

void LoginCtrl::SaveOpenIdPrefs() {
    // Taken before the preference below is overwritten. After a switch the id set by
    // EnterSwitchAccount stays instead.
    if (!needBeforeSwitchOpenId) oldOpenId = ServerCtrl::Instance().GetLocalOpenId();
    const std::string openId = LoginOpenId().value_or("");
    Platform::Preferences::SetString(SaveRepository::openId, openId);
    Logger::Log(Server::ServerLog + " 保存openId " + Engine::EscapeControls(openId));
}

void LoginCtrl::DoSelectLocalRecord() { SaveGameController::Instance().SaveGame(false); }

void LoginCtrl::DoSwitchAccount(const std::string& record) {
    // With no switch data this throws, and it does so before anything has been cleared.
    const std::string openId = switchLoginData.value().openID;
    LeaveAccount();
    EnterSwitchAccount(openId);
    // If the record can't be saved, the state stays as it was and this step opens no upload.
    if (SaveGameController::Instance().SaveGameWithData(record)) {
        ServerCtrl::Instance().SetLocalRecordState(ERecordState::normal);
    }
    ReloadAfterSwitch();
}

void LoginCtrl::DoClearDataAndLoad(const std::string& openId) {
    LeaveAccount();
    if (switchLoginData) EnterSwitchAccount(openId);
    ReloadAfterSwitch();
}

void LoginCtrl::SwitchAccountFinish() {
    switchLoginData.reset();
    SwitchAccount = false;
}

void LoginCtrl::LeaveAccount() {
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnResetLoading);
    SaveGameController::Instance().ChangeOpenIdClearData();
    ServerCtrl::Instance().ClearOldData();
}

void LoginCtrl::EnterSwitchAccount(const std::string& openId) {
    needBeforeSwitchOpenId = true;
    oldOpenId = openId;
    // Must precede SaveOpenIdPrefs, which stores the id found in loginData.
    loginData = switchLoginData;
    SaveOpenIdPrefs();
    Platform::Preferences::SetString(SaveRepository::switchAccount, openId);
}

void LoginCtrl::ReloadAfterSwitch() {
    SwitchAccount = true;
    AppManager::Instance->ResetLoading();
}
