/*
 * Answers native calls on a desktop from the package folder and from Device. DesktopStandIn builds
 * the table that NativeCalls searches, and the handlers take their arguments by position. Packaged
 * names pass through one function that keeps them inside the package.
 */
#include "platform/native/DesktopStandIn.h"

#include <algorithm>

#include "engine/Application.h"
#include "engine/base/MainThread.h"
#include "platform/Device.h"
#include "platform/native/NativeClasses.h"

namespace Platform {
namespace {

// Throws when the argument is missing or is no string; the reference lasts only as long as the
// arguments.
const std::string& TextAt(const NativeArguments& arguments, std::size_t index) {
    return std::get<std::string>(arguments.at(index));
}

// A name that leads out of the package gives the empty path, which names no file.
Engine::Path Packaged(const Engine::Path& name) {
    // An empty name becomes ".", so the package folder itself can be listed.
    return Engine::JoinInside(Engine::Application::packageDir, name.empty() ? "." : name.string()).value_or("");
}

NativeValue FileExists(const NativeArguments& arguments) {
    return std::filesystem::is_regular_file(Packaged(Engine::Path(TextAt(arguments, 0)) / TextAt(arguments, 1)));
}

NativeValue LoadFromAssets(const NativeArguments& arguments) {
    auto content = Engine::ReadFile(Packaged(TextAt(arguments, 0)));
    // A null result needs CallNullable, since Call<T> would throw on it.
    return content ? NativeValue(std::move(*content)) : NativeValue();
}

NativeValue GetFileList(const NativeArguments& arguments) {
    std::vector<std::string> names;
    // With an error code, a folder that cannot be opened yields an empty list instead of an
    // exception.
    std::error_code noSuchFolder;
    for (const auto& entry : std::filesystem::directory_iterator(Packaged(TextAt(arguments, 0)), noSuchFolder)) {
        names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
}

NativeValue CopyAssetFiles(const NativeArguments& arguments) {
    using enum std::filesystem::copy_options;
    // The destination comes first and is used as given; only the source is resolved in the
    // package.
    std::filesystem::copy(Packaged(TextAt(arguments, 1)), TextAt(arguments, 0), recursive | overwrite_existing);
    return {};
}

NativeValue GetOaid(const NativeArguments& arguments) {
    // The callback is copied because the arguments may be gone when the posted task runs.
    Engine::MainThread::Post([answer = std::get<NativeCallback>(arguments.at(1))] { answer(Device::UniqueId()); });
    return {};
}

NativeValue NeverAnswers(const NativeArguments&) { return {}; }

}  // namespace

NativeMethods DesktopStandIn() {
    using namespace NativeClasses;
    // jumpToOtherApp gives an int, so Call<bool> on it would throw.
    return {
        {{StorageTool, "GetEngineFreeStorage"}, [](auto&) { return Device::FreeBytes(); }},
        {{StorageTool, "FileExists"}, FileExists},
        {{StorageTool, "LoadFromAssets"}, LoadFromAssets},
        {{StorageTool, "GetFileList"}, GetFileList},
        {{StorageTool, "CopyAssetFilesToSDCard"}, CopyAssetFiles},
        {{NotchTool, "hasNotch"}, NeverAnswers},
        {{NotchTool, "getScale"}, NeverAnswers},
        {{DeviceInfo, "getIMEI"}, [](auto&) { return Device::UniqueId(); }},
        {{DeviceInfo, "getOaid"}, GetOaid},
        {{PublisherTool, "jumpToOtherApp"},
         [](auto& arguments) { return Device::OpenUrl(TextAt(arguments, 0)) ? 1 : 0; }},
    };
}

}  // namespace Platform
