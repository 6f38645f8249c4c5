// The receiver of EngineSDKBase::SendMsgToSDK. Each handler gets the message's whole JSON text.
#pragma once

#include <string>

namespace Corvane {

// SendMsgToSDK calls one handler per message inside its try block, so a std::exception from a
// handler is logged there and goes no further.
class IBaseComponentAchieve {
public:
    // The bridge destroys the receiver through this base type.
    virtual ~IBaseComponentAchieve() = default;

    virtual void InitSDKServer(const std::string& json) = 0;
    virtual void BeginThirdLogin(const std::string& json) = 0;
    virtual void DoBasePay(const std::string& json) = 0;
    virtual void Exit(const std::string& json) = 0;
    virtual void GameLogout(const std::string& json) = 0;
    virtual void GetGameInfo(const std::string& json) = 0;
    virtual void IsShowFloatWindow(const std::string& json) = 0;
    virtual void OpenUserCenter(const std::string& json) = 0;
    virtual void SubmitPlayer(const std::string& json) = 0;
    // Gets the types without a handler of their own, which only the JSON tells apart.
    virtual void DoSpecialMsg(const std::string& json) = 0;
};

}  // namespace Corvane
