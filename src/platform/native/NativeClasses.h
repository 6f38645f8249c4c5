// The names of the native classes and libraries that ship with the phone builds.
#pragma once

namespace Platform::NativeClasses {

inline constexpr const char* StorageTool = "com.vexa.morvel7x.M7AndroidTool";
inline constexpr const char* NotchTool = "com.brenvo.tool.VXToolUtils";
inline constexpr const char* DeviceInfo = "com.brenvo.device.DeviceInfo";
inline constexpr const char* PublisherTool = "com.brenvo.pimaru.VXPimaruToolUtils";
inline constexpr const char* DeviceInfoLibrary = "vx_device_info";

}  // namespace Platform::NativeClasses
