// Calls to code outside the program, by class (or library) name and method name. A phone's host defines the methods
// over its real classes; until it does, those of DesktopStandIn answer. Main thread only.
//
//     const bool found = NativeCalls::Call<bool>(ToolClass, "FileExists", {folder, name});
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "engine/base/Bytes.h"

namespace Platform {

// Stands for the activity that the game runs in.
struct CurrentActivity {};
// How a native method hands back a text later.
using NativeCallback = std::function<void(const std::string&)>;

// The first alternative is null.
using NativeValue = std::variant<std::monostate, bool, int, std::int64_t, float, std::string, Engine::Bytes,
                                 std::vector<std::string>, CurrentActivity, NativeCallback>;
using NativeArguments = std::vector<NativeValue>;
using NativeMethod = std::function<NativeValue(const NativeArguments&)>;

namespace NativeCalls {

// Replaces an earlier definition.
void Define(const std::string& className, const std::string& methodName, NativeMethod method);

// Throws Engine::NotSupported when there is no such method. What the method throws reaches the caller.
NativeValue Call(const std::string& className, const std::string& methodName, const NativeArguments& arguments = {});

// Throws std::bad_variant_access when the result is no T.
template <class T>
T Call(const std::string& className, const std::string& methodName, const NativeArguments& arguments = {}) {
    return std::get<T>(Call(className, methodName, arguments));
}

// The same for a result that may be null.
template <class T>
std::optional<T> CallNullable(const std::string& className, const std::string& methodName,
                              const NativeArguments& arguments = {}) {
    NativeValue result = Call(className, methodName, arguments);
    if (std::holds_alternative<std::monostate>(result)) return std::nullopt;
    return std::get<T>(std::move(result));
}

}  // namespace NativeCalls
}  // namespace Platform
