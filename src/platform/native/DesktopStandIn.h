// What the native classes answer on a desktop: the package folder serves as the packaged files, there is no notch,
// and the device's id stands for the phone's identifiers.
#pragma once

#include <map>
#include <utility>

#include "platform/native/NativeCalls.h"

namespace Platform {

// By class name and method name.
using NativeMethods = std::map<std::pair<std::string, std::string>, NativeMethod>;

NativeMethods DesktopStandIn();

}  // namespace Platform
