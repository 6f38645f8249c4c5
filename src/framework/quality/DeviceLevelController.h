// Rates a device from 1 to 5: by the name of its graphics processor where that is known, else by memory and processor.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/quality/IDeviceInfo.h"

namespace Corvane::Quality {

enum class DeviceLevel { Unkonw = -1, Low = 1, Low_2, Medium, Medium_2, High, Max = High };

namespace DeviceLevelController {

// What the latest rating found.
inline std::string deviceGPUName;
inline std::string deviceGPUGroup;
inline DeviceLevel deviceGPULevel = DeviceLevel::Unkonw;
inline DeviceLevel deviceCPULevel = DeviceLevel::Unkonw;
inline DeviceLevel deviceMemLevel = DeviceLevel::Unkonw;
inline DeviceLevel deviceLevel = DeviceLevel::Unkonw;

inline constexpr std::array DEVICE_LEVEL_TEXT{5, 4, 3, 2, 1};
inline constexpr std::array<std::string_view, 5> DEFAULT_QUALITY_TEXT{"低", "中", "高", "很高", "精致"};

inline constexpr std::string_view GPU_NAME_adreno = "adreno";
inline constexpr std::string_view GPU_NAME_powervr = "powervr";
inline constexpr std::string_view GPU_NAME_imagination = "imagination";
inline constexpr std::string_view GPU_NAME_sgx = "sgx";
inline constexpr std::string_view GPU_NAME_vivante = "vivante";
inline constexpr std::string_view GPU_NAME_arm = "arm";
inline constexpr std::string_view GPU_NAME_mali = "mali";
inline constexpr std::string_view GPU_NAME_nvidia = "nvidia";
inline constexpr std::string_view GPU_NAME_tegra = "tegra";
inline constexpr std::string_view GPU_NAME_apple = "apple";

// The words of a graphics processor's name, in lower case.
class TagsContainer {
public:
    explicit TagsContainer(std::string_view name);

    const std::vector<std::string>& AllTags() const { return tags; }
    int Count() const { return static_cast<int>(tags.size()); }
    // Both are false for an index outside the tags.
    bool Contains(int tagIndex, std::string_view text) const;
    bool Equals(int tagIndex, std::string_view text) const;

private:
    static constexpr std::string_view k_TagSpliter = " \t\r\n+-:";

    std::vector<std::string> tags;
};

DeviceLevel GetDeviceLevel(const IDeviceInfo& device);
DeviceLevel Check_Android(const IDeviceInfo& device);
DeviceLevel Check_iOS(const IDeviceInfo& device);

// Unkonw for a model that the rules do not cover. `group` gets the family's name.
DeviceLevel CheckGPUAndroid(const IDeviceInfo& device, std::string_view gpuName, std::string& group);
DeviceLevel CheckGPU_iOS(std::string_view gpuName, std::string& group);
DeviceLevel CheckGPU_Adreno(const TagsContainer& tags);
DeviceLevel CheckGPU_PowerVR(const TagsContainer& tags);
DeviceLevel CheckGPU_Mali(const IDeviceInfo& device, const TagsContainer& tags);
DeviceLevel CheckGPU_Tegra(const TagsContainer& tags);

DeviceLevel CheckMem_Android(int megabytes);
DeviceLevel CheckMem_iOS(int megabytes);
DeviceLevel CheckCPU_Android(int megahertz, int coreNum);

// The three-step scale on which 1 is best.
int ConvertToTencentLevel(DeviceLevel level);
// The table's entry at the level's number, or the nearest that it has.
int GetDeviceLevelText(DeviceLevel level);
std::string_view GetDefaultQuality(DeviceLevel level);

// These leave 0 in their last or first argument when they find no number.
// The first run of digits from `beginIndex` on.
bool SearchToIntValue(std::string_view target, std::size_t beginIndex, int& value);
bool TryGetInt(int& value, std::string_view text);
// Takes the core count off a tag such as "g72mp3" and returns the rest.
std::string_view TrimGPUCoreFromMPOrMC(std::string_view tag, int& cores);
bool TryGetGPUCoreFromTokens(std::span<const std::string> tokens, std::size_t startIndex, int& cores);

}  // namespace DeviceLevelController
}  // namespace Corvane::Quality
