// What a device is rated by.
#pragma once

#include <string>

namespace Corvane::Quality {

enum class DevicePlatform { iOS, Android, PC };

class IDeviceInfo {
public:
    virtual ~IDeviceInfo() = default;

    virtual DevicePlatform Platform() const = 0;
    virtual std::string GraphicsDeviceName() const = 0;
    virtual int SystemMemorySize() const = 0;    // MB
    virtual int ProcessorFrequency() const = 0;  // MHz
    virtual int ProcessorCount() const = 0;
    // Throws Engine::NotSupported where the count cannot be had.
    virtual int GPUProcessorCount() const = 0;
};

}  // namespace Corvane::Quality
