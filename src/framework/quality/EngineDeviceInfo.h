// The device that the game runs on. The Android rules rate every real device.
#pragma once

#include "framework/quality/IDeviceInfo.h"
#include "platform/Device.h"
#include "platform/native/NativeCalls.h"
#include "platform/native/NativeClasses.h"

namespace Corvane::Quality {

// Reads its values from the platform's device facts on each call and keeps nothing itself, so a
// temporary is enough for one rating, as in QualitySettingsManager::GetDefaultLevelByDevice.
class EngineDeviceInfo : public IDeviceInfo {
public:
    DevicePlatform Platform() const override { return DevicePlatform::Android; }
    std::string GraphicsDeviceName() const override { return Platform::Device::Facts().graphicsName; }
    int SystemMemorySize() const override { return Platform::Device::Facts().memoryMegabytes; }
    int ProcessorFrequency() const override { return Platform::Device::Facts().processorMegahertz; }
    int ProcessorCount() const override { return Platform::Device::Facts().processorCount; }
    int GPUProcessorCount() const override {
        // Unlike the other values, this one comes from a call into the native library each time it
        // is asked for.
        return Platform::NativeCalls::Call<int>(Platform::NativeClasses::DeviceInfoLibrary, "getGPUCoreNum");
    }
};

}  // namespace Corvane::Quality
