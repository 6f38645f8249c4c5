// The account that is logged in, and the steps that hand the local save from one account to another.
#pragma once

#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "save/sync/LoginData.h"

class LoginCtrl : public Corvane::Singleton<LoginCtrl> {
public:
    std::optional<LoginData> loginData;
    std::optional<LoginData> switchLoginData;  // Of the account being switched to.
    std::string oldOpenId;                     // Whose the local record was before this login.
    bool SwitchAccount = false;                // A switch has reloaded the game and waits for SwitchAccountFinish.

    std::optional<std::string> LoginOpenId() const;
    void SetLoginData(LoginData data);
    void SetSwitchLoginData(std::optional<LoginData> data) { switchLoginData = std::move(data); }
    void SaveOpenIdPrefs();

    void DoSelectLocalRecord();
    // Both drop the local save and reload the game: with the new account's record, or with a fresh one.
    void DoSwitchAccount(const std::string& record);
    void DoClearDataAndLoad(const std::string& openId);
    void SwitchAccountFinish();

private:
    void LeaveAccount();
    void EnterSwitchAccount(const std::string& openId);
    void ReloadAfterSwitch();

    bool needBeforeSwitchOpenId = false;  // After a switch, oldOpenId no longer follows the preference.
};
