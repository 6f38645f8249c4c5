/*
 * Forwards storage and file requests to the StorageTool class by method name, each behind a
 * platform check, so that no native call is made off Android. Nothing is kept between calls.
 */
#include "framework/native/AndroidInterface.h"

#include <limits>

#include "engine/Application.h"
#include "framework/logging/Logger.h"
#include "platform/native/NativeCalls.h"
#include "platform/native/NativeClasses.h"

namespace Corvane::AndroidInterface {
namespace {

using Platform::NativeCalls::Call;
using Platform::NativeCalls::CallNullable;
using Platform::NativeClasses::StorageTool;

bool IsAndroid() { return Engine::Application::platform == Engine::RuntimePlatform::Android; }

}  // namespace

std::int64_t GetFreeStorage() {
    // The largest number lets a comparison with a needed size pass where the storage is not asked.
    if (!IsAndroid()) return std::numeric_limits<std::int64_t>::max();
    const auto free = Call<std::int64_t>(StorageTool, "GetEngineFreeStorage");
    Logger::LogFormat("free storage =  {0}", free);
    return free;
}

bool FileExist(const std::string& folderName, const std::string& filename) {
    // The && stops before the native call off Android, so false there says nothing about the file.
    return IsAndroid() && Call<bool>(StorageTool, "FileExists", {folderName, filename});
}

std::optional<Engine::Bytes> LoadFileFromStreamAssets(const std::string& filename) {
    if (!IsAndroid()) return std::nullopt;
    return CallNullable<Engine::Bytes>(StorageTool, "LoadFromAssets", {filename});
}

std::optional<std::vector<std::string>> GetFileList(const std::string& folderName) {
    if (!IsAndroid()) return std::nullopt;
    return CallNullable<std::vector<std::string>>(StorageTool, "GetFileList", {folderName});
}

void CopyAssetFilesToSDCard(const Engine::Path& desFilePath, const std::string& srcFilePath) {
    // A bare file name has no parent and needs no folder. Otherwise the folder is made first, so
    // that it is there when the copy starts.
    if (desFilePath.has_parent_path()) std::filesystem::create_directories(desFilePath.parent_path());
    if (IsAndroid()) Call(StorageTool, "CopyAssetFilesToSDCard", {desFilePath.string(), srcFilePath});
}

}  // namespace Corvane::AndroidInterface
