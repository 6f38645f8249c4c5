// A development aid: records which resource files each play stage uses, each once, as sub-package file records, so
// that a build can tell what belongs in the installed package and what may come later. Nothing in the game calls it.
// Main thread only.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Files.h"
#include "framework/core/Singleton.h"
#include "hotupdate/subpackage/SubPackageFileInfo.h"

namespace Platform {
class WebOperation;
}

namespace Corvane::HotUpdate {

class AssetCollector : public Singleton<AssetCollector> {
public:
    using FileType = SubPackageFileInfo::FileType;
    using AssetDict = std::map<FileType, std::map<std::string, SubPackageFileInfo>>;

    std::vector<SubPackageFileInfo> m_AssetList;  // In the order of first use.
    AssetDict m_AssetDict;
    int m_CurrentStage = 0;

    // The file-name part of `fileName` is kept; a bank without an extension is a ".bnk". A name already recorded for
    // the type keeps its first record.
    void AddAsset(FileType type, const std::string& fileName);
    // Records "Map_<id>.lz4".
    void AddMap(int mapId);
    void NextStage() { ++m_CurrentStage; }
    void OnDestory();
    const AssetDict& GetAssetDictEnumerator() const { return m_AssetDict; }

    // The records as a pretty-printed JSON array.
    std::string GenerateJson() const;
    // UTF-8 without a byte-order mark; the folder is made. False, after an error line, when it cannot be written.
    bool Save(const Engine::Path& filePath) const;
    // Writes "AssetCollect_<first six digits of the MD5>.json" into the folder and uploads it to `url` as the form
    // field "file". `completed` gets the finished request, on the main thread.
    void SaveAndExport(const Engine::Path& directory, const std::string& url,
                       std::function<void(Platform::WebOperation&)> completed = {});
};

}  // namespace Corvane::HotUpdate
