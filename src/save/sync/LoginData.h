// An account as the channel SDK delivers it.
#pragma once

#include <string>
#include <utility>

// Carries one account by value from the SDK callbacks into the queued states; the one-argument
// constructor sets just openID, so the other texts stay empty and the account counts as neither
// real-name nor adult.
struct LoginData {
    explicit LoginData(std::string openID) : openID(std::move(openID)) {}
    LoginData(std::string token, std::string openID, std::string nickName, std::string mobile, bool isRealName,
              bool isAdult)
        : token(std::move(token)),
          openID(std::move(openID)),
          nickName(std::move(nickName)),
          mobile(std::move(mobile)),
          isRealName(isRealName),
          isAdult(isAdult) {}

    std::string token;  // Never logged.
    std::string openID;
    std::string nickName;
    std::string mobile;
    bool isRealName = false;
    bool isAdult = false;
};
