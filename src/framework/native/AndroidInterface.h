// Storage and packaged files through the Android tool class. On any other platform each call gives its fallback.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Files.h"

namespace Corvane::AndroidInterface {

// Falls back to the largest number.
std::int64_t GetFreeStorage();
// These fall back to false or nothing.
bool FileExist(const std::string& folderName, const std::string& filename);
std::optional<Engine::Bytes> LoadFileFromStreamAssets(const std::string& filename);
std::optional<std::vector<std::string>> GetFileList(const std::string& folderName);
// The destination's folder is made on every platform.
void CopyAssetFilesToSDCard(const Engine::Path& desFilePath, const std::string& srcFilePath);

}  // namespace Corvane::AndroidInterface
