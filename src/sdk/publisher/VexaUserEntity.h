// The publisher's account as the adapter hands it to login receivers.
#pragma once

#include <string>

struct VexaUserEntity {
    std::string Token;  // Never logged.
    std::string OpenID;
    int LoginType = 0;
    std::string NickName;
    std::string Avatar;
    bool IsLogin = false;
    std::string Mobile;
    bool IsRealNameVerified = false;
    bool IsAdult = false;
    int LoginInvokeMode = 1;  // 1 normal login, 2 account bind, 3 account switch.
};
