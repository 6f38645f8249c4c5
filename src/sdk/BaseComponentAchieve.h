// The receiver of the native SDK layer's messages. This game has no use for them, so every handler ignores its message.
#pragma once

#include "framework/native/IBaseComponentAchieve.h"

class BaseComponentAchieve : public Corvane::IBaseComponentAchieve {
public:
    // Lets the native-message bridge make one by type.
    static void Register();

    void InitSDKServer(const std::string&) override {}
    void BeginThirdLogin(const std::string&) override {}
    void DoBasePay(const std::string&) override {}
    void Exit(const std::string&) override {}
    void GameLogout(const std::string&) override {}
    void GetGameInfo(const std::string&) override {}
    void IsShowFloatWindow(const std::string&) override {}
    void OpenUserCenter(const std::string&) override {}
    void SubmitPlayer(const std::string&) override {}
    void DoSpecialMsg(const std::string&) override {}
};
