/*
 * Finds native methods by class and method name in one shared table, which starts with the desktop
 * answers and takes later definitions over them.
 */
#include "platform/native/NativeCalls.h"

#include "engine/base/Forever.h"
#include "engine/base/Stream.h"
#include "platform/native/DesktopStandIn.h"

namespace Platform::NativeCalls {
namespace {

struct Registry {
    NativeMethods methods = DesktopStandIn();
};

NativeMethods& Methods() { return Engine::Forever<Registry>().methods; }

}  // namespace

void Define(const std::string& className, const std::string& methodName, NativeMethod method) {
    // Adds a new pair or replaces the method of a known one; an empty method would make a later
    // Call throw std::bad_function_call.
    Methods()[{className, methodName}] = std::move(method);
}

NativeValue Call(const std::string& className, const std::string& methodName, const NativeArguments& arguments) {
    const auto found = Methods().find({className, methodName});
    if (found == Methods().end()) throw Engine::NotSupported("no native method " + className + "." + methodName);
    // A copy, since the method may redefine itself.
    return NativeMethod(found->second)(arguments);
}

}  // namespace Platform::NativeCalls
