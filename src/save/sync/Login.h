// The channel SDK's login, switch and bind calls, each guarded against a second request while one is under way.
// The channel clears a guard when its attempt ends. Main thread only.
#pragma once

#include <functional>
#include <optional>

#include "framework/core/Args.h"
#include "framework/core/Singleton.h"
#include "save/sync/LoginData.h"

class Login : public Corvane::Singleton<Login> {
public:
    // The extra array may be null, which differs from an empty one.
    using LoginCallback =
        std::function<void(bool ok, const std::optional<LoginData>& data, const Corvane::Args& extra)>;
    using SwitchCallback = std::function<void(bool ok, const Corvane::Args& extra)>;

    bool loginWaiting = false;
    bool isSwitchWaiting = false;
    bool isBindWaiting = false;
    LoginCallback loginCallBack;
    bool loginSuccess = false;  // The last silent login succeeded.

    void Init() { loginWaiting = false; }
    void InitSwitchAccount() { isSwitchWaiting = false; }
    void InitBind() { isBindWaiting = false; }

    void OnSlientLogin(LoginCallback callback);
    void OnSwitchAccount(SwitchCallback callback);
    void OnBindVisitorAccount(LoginCallback callback);
    bool GetIsVisitorAccount();
    // The channel keeps its own accounts.
    bool OpenAccount();
};
