/*
 * Rates a device by its platform, GPU name, memory and processor. GetDeviceLevel is the entry: it
 * picks the Android or the iOS path, and both store partial levels in shared variables beside the
 * result. On Android the GPU name is cut into lower-case tags; the leading ones choose the family,
 * and that family's function looks for a model in the rest. Unkonw means that the name did not
 * tell, and the two paths then fall back on other measures.
 */
#include "framework/quality/DeviceLevelController.h"

#include <algorithm>
#include <initializer_list>

#include "engine/base/Parse.h"
#include "engine/base/Stream.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace Corvane::Quality::DeviceLevelController {
namespace {

using enum DeviceLevel;

constexpr std::string_view Digits = "0123456789";
constexpr auto None = std::string_view::npos;

// Bands are listed by rising `from`, since LevelIn lets a later one win. The levels themselves may
// fall again: an Adreno 430 is Low_2, but a 505 is Low.
struct Band {
    int from;
    DeviceLevel level;
};

// The level of the last band that the value reaches; Low below the first.
DeviceLevel LevelIn(int value, std::initializer_list<Band> bands) {
    DeviceLevel level = Low;
    for (const Band& band : bands) {
        if (value >= band.from) level = band.level;
    }
    return level;
}

int Number(DeviceLevel level) { return static_cast<int>(level); }
DeviceLevel Above(DeviceLevel level) { return DeviceLevel(Number(level) + 1); }

// The first tag names the family.
std::span<const std::string> ModelTags(const TagsContainer& tags) {
    // Without any tags the span starts at 0 and is empty. It views the container's strings, so the
    // container has to outlive it.
    return std::span(tags.AllTags()).subspan(std::min(1, tags.Count()));
}

bool HasNumberAfter(std::string_view tag, std::string_view prefix) {
    // The digit must follow the prefix at once: "gt7600" matches "gt" but not "g".
    return tag.starts_with(prefix) && tag.find_first_of(Digits, prefix.size()) == prefix.size();
}

int GPUCores(const IDeviceInfo& device) {
    try {
        return device.GPUProcessorCount();
    } catch (const Engine::NotSupported&) {
        return 0;
    }
}

// `cores` is 0 when the name does not tell; the device is asked only for a model where it matters.
DeviceLevel MaliGSeries(const IDeviceInfo& device, int model, int cores) {
    if (model > 76) return High;
    if (model <= 51) return model == 51 ? Low_2 : Low;
    // A count that is still 0 falls under the limits below, so an unknown count gives the lower
    // level: a G76 becomes Medium_2.
    if (cores == 0) cores = GPUCores(device);
    if (model == 76) return cores < 8 ? Medium_2 : High;
    if (model == 71) return cores < 8 ? Low : Low_2;
    if (model >= 57 && model <= 70) return cores < 6 ? Medium : Medium_2;
    return cores < 6 ? Low_2 : Medium;
}

// A level outside the table takes the nearest end instead of reading past it.
std::size_t TableIndex(DeviceLevel level) { return std::clamp<int>(Number(level), 0, DEVICE_LEVEL_TEXT.size() - 1); }

}  // namespace

TagsContainer::TagsContainer(std::string_view name) {
    std::string text = Engine::ToLower(name);
    std::ranges::replace_if(
        text, [](char c) { return k_TagSpliter.find(c) != None; }, ' ');
    tags = Engine::Split(text, ' ');
    // Neighbouring separators leave empty pieces, which would shift the tag indexes.
    std::erase(tags, "");
}

bool TagsContainer::Contains(int tagIndex, std::string_view text) const {
    // An index out of range is simply false, so callers need not check Count first.
    return tagIndex >= 0 && tagIndex < Count() && tags[tagIndex].find(text) != None;
}

bool TagsContainer::Equals(int tagIndex, std::string_view text) const {
    return Contains(tagIndex, text) && tags[tagIndex] == text;
}

DeviceLevel GetDeviceLevel(const IDeviceInfo& device) {
    switch (device.Platform()) {
        case DevicePlatform::iOS: return deviceLevel = Check_iOS(device);
        case DevicePlatform::Android: return deviceLevel = Check_Android(device);
        // Other platforms are not measured; the GPU name and group keep their old values.
        default: return deviceLevel = deviceGPULevel = deviceCPULevel = deviceMemLevel = High;
    }
}

DeviceLevel Check_Android(const IDeviceInfo& device) {
    deviceMemLevel = CheckMem_Android(device.SystemMemorySize());
    if (deviceMemLevel == Low) {
        Logger::Log("low because memory");
        // Returns with the GPU and CPU values still as they were.
        return Low;
    }
    deviceGPUName = device.GraphicsDeviceName();
    // A recognised GPU decides alone and is recorded as the CPU level too.
    deviceCPULevel = deviceGPULevel = CheckGPUAndroid(device, deviceGPUName, deviceGPUGroup);
    if (deviceGPULevel != Unkonw) return deviceGPULevel;

    deviceCPULevel = CheckCPU_Android(device.ProcessorFrequency(), device.ProcessorCount());
    // Reached only for an unrecognised GPU: the mean of the two level numbers, with the fraction
    // dropped.
    return DeviceLevel((Number(deviceMemLevel) + Number(deviceCPULevel)) / 2);
}

DeviceLevel Check_iOS(const IDeviceInfo& device) {
    deviceGPUName = device.GraphicsDeviceName();
    deviceGPULevel = CheckGPU_iOS(deviceGPUName, deviceGPUGroup);
    deviceMemLevel = CheckMem_iOS(device.SystemMemorySize());
    // The weaker of memory and GPU decides, and an unrecognised GPU counts as Low_2.
    return std::min(deviceMemLevel, deviceGPULevel == Unkonw ? Low_2 : deviceGPULevel);
}

DeviceLevel CheckGPUAndroid(const IDeviceInfo& device, std::string_view gpuName, std::string& group) {
    const TagsContainer tags(gpuName);
    const auto startsWith = [&](auto... names) { return (tags.Equals(0, names) || ...); };
    const auto rated = [&](std::string_view family, DeviceLevel level) {
        group = family;
        return level;
    };
    // This name may be just a part of the first tag, while the others have to match a whole tag.
    if (tags.Contains(0, GPU_NAME_vivante)) return rated("Vivante", Low);
    if (startsWith(GPU_NAME_adreno)) return rated("Adreno", CheckGPU_Adreno(tags));
    if (startsWith(GPU_NAME_powervr, GPU_NAME_imagination, GPU_NAME_sgx)) {
        return rated("PowerVR(Android)", CheckGPU_PowerVR(tags));
    }
    if (startsWith(GPU_NAME_arm, GPU_NAME_mali) || tags.Equals(1, GPU_NAME_mali)) {
        return rated("Mali", CheckGPU_Mali(device, tags));
    }
    if (startsWith(GPU_NAME_tegra, GPU_NAME_nvidia)) return rated("Tegra", CheckGPU_Tegra(tags));
    return rated("", Unkonw);
}

DeviceLevel CheckGPU_iOS(std::string_view gpuName, std::string& group) {
    group = "Apple";
    const std::string name = Engine::ReplaceAll(Engine::ToLower(gpuName), GPU_NAME_apple, "");
    int model = 0;
    if (!SearchToIntValue(name, 0, model)) return Unkonw;
    // An x in the name is worth one step more: A8 gives level number 2 and A8X gives 3. The clamp
    // then keeps the result from Low to High.
    return std::clamp(DeviceLevel(model - (name.find('x') == None ? 6 : 5)), Low, High);
}

DeviceLevel CheckGPU_Adreno(const TagsContainer& tags) {
    for (const std::string& tag : ModelTags(tags)) {
        int model = 0;
        if (!TryGetInt(model, tag)) continue;
        if (model >= 1000) return Unkonw;
        // From 700 on the last two digits count: 725 gives 25, which is Medium, and 730 gives 30,
        // which is High.
        if (model >= 700) return LevelIn(model % 100, {{12, Low_2}, {15, Medium}, {30, High}});
        return LevelIn(model, {{420, Low_2}, {500, Low}, {506, Low_2}, {509, Medium}, {540, Medium_2}, {612, High}});
    }
    return Unkonw;
}

DeviceLevel CheckGPU_PowerVR(const TagsContainer& tags) {
    bool isRogue = false;
    bool isMultiCore = false;
    int model = 0;
    for (int index = 1; index < tags.Count(); ++index) {
        const std::string_view tag = tags.AllTags()[index];
        if (tag == GPU_NAME_sgx) return Low;
        // Tags before "rogue" are passed over, apart from an SGX, which ends the search at once.
        if (!isRogue) {
            isRogue = tag == "rogue";
            continue;
        }
        if (tags.Contains(index, "mp")) {
            isMultiCore = true;
            TryGetInt(model, tag.substr(0, tag.find("mp")));
        } else if (HasNumberAfter(tag, "ge")) {
            return Low;
        } else {
            for (const std::string_view series : {"g", "gm", "gt"}) {
                if (HasNumberAfter(tag, series)) TryGetInt(model, tag.substr(series.size()));
            }
        }
        // A failed parse leaves 0 in `model`, so tags without a model number lead on to the next
        // one.
        if (model <= 1000) continue;

        // The core mark may follow the model, so the later tags are read before the level is
        // raised.
        for (int later = index + 1; later < tags.Count(); ++later) isMultiCore |= tags.Contains(later, "mp");
        const DeviceLevel level = LevelIn(model, {{7600, Low_2}, {8000, Medium}});
        return isMultiCore ? Above(level) : level;
    }
    return Unkonw;
}

DeviceLevel CheckGPU_Mali(const IDeviceInfo& device, const TagsContainer& tags) {
    for (const std::string& tag : ModelTags(tags)) {
        if (tag.size() <= 2) continue;
        int cores = 0;
        std::string_view name = TrimGPUCoreFromMPOrMC(tag, cores);
        const char series = name.front();
        if (series == 't' || series == 'g') name.remove_prefix(1);
        int model = 0;
        if (!TryGetInt(model, name) || model <= 0) continue;

        // Only the G series goes on from here: "t880" and up reach Low_2, and others, such as a
        // plain "400", are Low.
        if (series != 'g') return series == 't' && model >= 880 ? Low_2 : Low;
        if (cores == 0) TryGetGPUCoreFromTokens(tags.AllTags(), 1, cores);
        return MaliGSeries(device, model, cores);
    }
    return Unkonw;
}

DeviceLevel CheckGPU_Tegra(const TagsContainer& tags) {
    DeviceLevel level = Unkonw;
    for (const std::string& tag : ModelTags(tags)) {
        if (tag == "k1") return Low_2;
        if (tag == "x1") return Medium_2;
        // A number alone is Low, but the loop goes on, since a later "k1" or "x1" outranks it.
        if (Engine::TryParse<int>(tag)) level = Low;
    }
    return level;
}

DeviceLevel CheckMem_Android(int megabytes) {
    return LevelIn(megabytes, {{501, Low_2}, {701, Medium}, {1001, Medium_2}, {2001, High}});
}

DeviceLevel CheckMem_iOS(int megabytes) { return megabytes < 1500 ? Low : High; }

DeviceLevel CheckCPU_Android(int megahertz, int coreNum) {
    return coreNum < 4 ? Low : LevelIn(megahertz, {{1500, Low_2}, {1700, Medium}, {2000, Medium_2}, {2200, High}});
}

// The scale runs the other way: 1 for High, 2 from Medium on, 3 below that.
int ConvertToTencentLevel(DeviceLevel level) { return level < Medium ? 3 : level < High ? 2 : 1; }
int GetDeviceLevelText(DeviceLevel level) { return DEVICE_LEVEL_TEXT[TableIndex(level)]; }
std::string_view GetDefaultQuality(DeviceLevel level) { return DEFAULT_QUALITY_TEXT[TableIndex(level)]; }

bool SearchToIntValue(std::string_view target, std::size_t beginIndex, int& value) {
    // Without a digit the view becomes empty and the parse fails. From " a10 gpu" the digits "10"
    // are left.
    target.remove_prefix(std::min(target.find_first_of(Digits, beginIndex), target.size()));
    return TryGetInt(value, target.substr(0, target.find_first_not_of(Digits)));
}

bool TryGetInt(int& value, std::string_view text) {
    const auto parsed = Engine::TryParse<int>(text);
    // Written on failure too, so a caller's earlier number is lost.
    value = parsed.value_or(0);
    return parsed.has_value();
}

std::string_view TrimGPUCoreFromMPOrMC(std::string_view tag, int& cores) {
    cores = 0;
    for (const std::string_view marker : {"mp", "mc"}) {
        const auto position = tag.rfind(marker);
        // A marker at the very start is passed over, so a tag that is not empty never yields an
        // empty name, and CheckGPU_Mali can read its first letter. "g76mp12" gives "g76" and 12.
        if (position == None || position == 0) continue;
        TryGetInt(cores, tag.substr(position + marker.size()));
        return tag.substr(0, position);
    }
    return tag;
}

bool TryGetGPUCoreFromTokens(std::span<const std::string> tokens, std::size_t startIndex, int& cores) {
    cores = 0;
    // Each call resets `cores`, and the loop ends at the first count that is not 0.
    for (std::size_t i = startIndex; i < tokens.size() && cores == 0; ++i) TrimGPUCoreFromMPOrMC(tokens[i], cores);
    return cores != 0;
}

}  // namespace Corvane::Quality::DeviceLevelController
