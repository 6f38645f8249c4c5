/*
 * Routes text between the game and an SDK layer over one shared Bridge. Named listeners are only
 * pairs of names, which CallListeners resolves through ProcessMethod at call time, so their
 * methods must be defined by then; SDK listeners are delegates and need no lookup. In SendMsgToSDK
 * the message's type picks a handler of the receiver, so DefineReceiver has to come before the
 * first message that should get through.
 */
#include "framework/native/EngineSDKBase.h"

#include <map>

#include "engine/base/Forever.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/util/JsonUtil.h"

namespace Corvane::EngineSDKBase {
namespace {

using Receiver = IBaseComponentAchieve;
using Handler = void (Receiver::*)(const std::string&);

// Holds all the state of this namespace. `receiver` stays empty until a message asks for it.
struct Bridge {
    std::map<std::string, std::map<std::string, std::function<Arg(const Args&)>>> methodsByModule;
    // Module and method name, in the order in which they are called.
    std::vector<std::pair<std::string, std::string>> listenerList;
    Engine::Event<const std::string&> sdkListeners;
    std::function<std::unique_ptr<Receiver>()> makeReceiver;
    std::unique_ptr<Receiver> receiver;
};

Bridge& TheBridge() { return Engine::Forever<Bridge>(); }

Handler HandlerOf(std::string_view type) {
    constexpr std::pair<std::string_view, Handler> Handlers[] = {
        {"1000", &Receiver::InitSDKServer},  {"1001", &Receiver::BeginThirdLogin},
        {"1002", &Receiver::GameLogout},     {"1003", &Receiver::Exit},
        {"1004", &Receiver::OpenUserCenter}, {"1006", &Receiver::IsShowFloatWindow},
        {"1007", &Receiver::GetGameInfo},    {"1008", &Receiver::SubmitPlayer},
        {"1009", &Receiver::DoBasePay}};
    for (const auto& [code, handler] : Handlers) {
        if (code == type) return handler;
    }
    // A code without a row, such as "1005", ends here.
    return &Receiver::DoSpecialMsg;
}

Receiver& TheReceiver() {
    Bridge& bridge = TheBridge();
    // Made once and then kept, so a later DefineReceiver does not replace it. If the factory
    // returns null, the next message tries again.
    if (!bridge.receiver && bridge.makeReceiver) bridge.receiver = bridge.makeReceiver();
    if (!bridge.receiver) throw std::logic_error("BaseComponentAchieve is not defined");
    return *bridge.receiver;
}

}  // namespace

void DefineMethod(const std::string& assemblyName, const std::string& classAndMethod,
                  std::function<Arg(const Args&)> method) {
    // Defining the same name again replaces the method.
    TheBridge().methodsByModule[assemblyName][classAndMethod] = std::move(method);
}

Arg ProcessMethod(const std::string& assemblyName, const std::string& classMethod, const Args& parameters) {
    const auto& modules = TheBridge().methodsByModule;
    if (!modules.contains(assemblyName)) throw std::invalid_argument("no code module is named " + assemblyName);
    const auto& methods = modules.at(assemblyName);
    // An unknown method gives an empty Arg and no error, so CallListeners logs nothing for a
    // listener whose module exists but whose method does not.
    return methods.contains(classMethod) ? methods.at(classMethod)(parameters) : Arg();
}

void AddListener(const std::string& assemblyName, const std::string& classAndMethod) {
    TheBridge().listenerList.emplace_back(assemblyName, classAndMethod);
}

void RemoveListener(const std::string& assemblyName, const std::string& classAndMethod) {
    std::erase(TheBridge().listenerList, std::pair(assemblyName, classAndMethod));
}

void CallListeners(const std::string& send) {
    // A copy, since a listener may add or remove some.
    for (const auto& [assemblyName, classAndMethod] : std::vector(TheBridge().listenerList)) {
        // The try sits inside the loop, so that a failure ends only its own call.
        try {
            ProcessMethod(assemblyName, classAndMethod, {send});
        } catch (const std::exception& e) {
            Logger::LogErrorFormat("CallListeners:{0}", Engine::EscapeControls(e.what()));
        }
    }
}

void AddSDKListener(const SDKListener& action) { TheBridge().sdkListeners.Add(action); }
void RemoveSDKListener(const SDKListener& action) { TheBridge().sdkListeners.Remove(action); }
void CallSDKListeners(const std::string& send) { TheBridge().sdkListeners(send); }

void DefineReceiver(std::function<std::unique_ptr<Receiver>()> make) { TheBridge().makeReceiver = std::move(make); }

void SendMsgToSDK(const std::string& data) {
    try {
        // Comes before the parsing, so without a receiver a message fails for that reason,
        // whatever it holds.
        Receiver& receiver = TheReceiver();
        // Without the parser's own message, which would quote a piece of what may be a login.
        const auto message = Engine::TryParseJson(data).value_or(Engine::Json());
        // Text that does not parse has become an empty Json, which holds no "type" either, so both
        // cases end here.
        if (!message.contains("type")) throw Engine::FormatError("the message is no JSON object with a \"type\"");
        (receiver.*HandlerOf(JsonUtil::TextForm(message["type"])))(data);
    } catch (const std::exception& e) {
        Logger::LogFormat("SendMsgToSDK:{0}", Engine::EscapeControls(e.what()));
    }
}

}  // namespace Corvane::EngineSDKBase
