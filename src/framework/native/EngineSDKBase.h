// Text messages between a native SDK layer and the game. Only what has been defined here can be reached by name.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Delegate.h"
#include "framework/core/Args.h"
#include "framework/native/IBaseComponentAchieve.h"

namespace Corvane::EngineSDKBase {

// Makes a function reachable as "Class.Method" of a code module.
void DefineMethod(const std::string& assemblyName, const std::string& classAndMethod,
                  std::function<Arg(const Args&)> method);
// Null when the module has no such method. Throws std::invalid_argument for a module that has no methods at all.
Arg ProcessMethod(const std::string& assemblyName, const std::string& classMethod, const Args& parameters);

// Listeners by name. One may be added twice, and removal takes every copy.
void AddListener(const std::string& assemblyName, const std::string& classAndMethod);
void RemoveListener(const std::string& assemblyName, const std::string& classAndMethod);
// A listener's failure is logged, and the rest are still called.
void CallListeners(const std::string& send);

using SDKListener = Engine::Delegate<void(const std::string&)>;
void AddSDKListener(const SDKListener& action);
void RemoveSDKListener(const SDKListener& action);
void CallSDKListeners(const std::string& send);

// How the first message makes its receiver, the SDK layer's BaseComponentAchieve.
void DefineReceiver(std::function<std::unique_ptr<IBaseComponentAchieve>()> make);
// Hands a JSON object to the handler that its "type" selects. A message that fails is logged and dropped.
void SendMsgToSDK(const std::string& data);

}  // namespace Corvane::EngineSDKBase
