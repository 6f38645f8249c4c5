// The client of the login server, over HTTP: first the server check, then the account login. The callbacks run only on
// success; every failure is an error line.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "framework/core/Singleton.h"
#include "net/schema/LoginServerHttp.pb.h"

namespace Game::Network {

class LoginServer : public Corvane::Singleton<LoginServer> {
public:
    std::string httpServerUrl;  // From the settings file at first.
    std::optional<PBNS::S2CLoginServerCheck> s2CLoginServerCheck;
    std::optional<PBNS::S2CLoginSdk> LoginSDK;
    std::optional<PBNS::AreaInfo> areaInfo;  // The area to enter, when the login reply names one.

    LoginServer();

    void CheckLogin(std::function<void()> callback);
    // Does nothing until a server check has succeeded.
    void LoginAccount(const std::string& userName, const std::string& password, std::function<void()> callback);

    // Takes a server-check reply that came some other way, and calls the latest CheckLogin's callback.
    void OnHttpServerRespose(const PBNS::S2CLoginServerCheck& reply);

private:
    bool AcceptLogin(const google::protobuf::Message& reply);

    std::function<void()> CheckLoginCallback;
};

}  // namespace Game::Network
