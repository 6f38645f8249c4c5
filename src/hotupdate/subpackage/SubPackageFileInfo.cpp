/*
 * Maps a resource file's type to its folder and renders the file's record as text for logs or as
 * JSON, where the type is written as a number.
 */
#include "hotupdate/subpackage/SubPackageFileInfo.h"

#include "assets/AssetPathDefine.h"
#include "audio/WAudioManager.h"
#include "engine/base/Format.h"

namespace Corvane::HotUpdate {

std::string SubPackageFileInfo::TypeFolder(FileType type) {
    switch (type) {
        case FileType::bundle: return std::string(AssetPathDefine::assetBundleFolder);
        case FileType::bank: return WAudioManager::GetPersistBasePath();
        case FileType::video: return std::string(AssetPathDefine::videoFolderName);
        case FileType::map: return std::string(AssetPathDefine::dataFolderName) + "/map";
    }
    // Reached by a number cast to FileType that names no enumerator; FilePath then gives "/" and
    // the file name.
    return {};
}

std::string SubPackageFileInfo::ToString() const {
    return Engine::Format("(filename={0}, stage={1}, type={2})", fileName, stage, type);
}

Engine::Json SubPackageFileInfo::Write() const {
    return {{"FilePath", FilePath()}, {"fileName", fileName}, {"stage", stage}, {"type", static_cast<int>(type)}};
}

}  // namespace Corvane::HotUpdate
