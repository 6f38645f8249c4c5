// Fetches single resource files that the game is about to load but that are still missing because the sub-package
// has not been downloaded in full: a bundle with its dependencies, a sound bank, a video, a list of bundles. They come
// from the sub-package's pack at once, in the background or blocking the caller for at most 5 s, within fixed limits
// on calls and file counts. A failed or refused supplement asks for a forced download of the whole sub-package.
// Owned by the sub-package manager. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Enum.h"
#include "hotupdate/pack/RPKDict.h"
#include "hotupdate/subpackage/SubPackageFileInfo.h"

namespace Engine {
struct BundleManifest;
}

namespace Corvane::HotUpdate {

class BlockRangeListDownloader;

class SupplymentDownloader {
public:
    enum class State { None = 0, Success = 1, Fail = 2 };
    friend NAME_ENUM(State, None, Success, Fail);

    using FileType = SubPackageFileInfo::FileType;
    // Gets the downloader that ran, or null when none was started.
    using Completion = std::function<void(std::shared_ptr<BlockRangeListDownloader>)>;

    std::optional<RPK::RPKDict> m_RPKDict;  // Of the sub-package's header, built on first use.
    int maxSupplementDownloadTimes = 5;
    int maxSupplementDownloadFileCount = 20;
    int maxSupplementDownloadCostTime = 5;  // Seconds, for a blocking supplement.
    int m_DownloadTimes = 0;                // Calls of Load since the last refusal.
    State state = State::None;              // Of the last Load.

    // Each fetches what is missing and may be fetched, and calls `completed` when that is over (at once when there is
    // nothing to fetch). With `syncWait` that happens before the call returns.
    void CheckRes(FileType type, const std::string& fileName, Completion completed = {}, bool syncWait = false);
    // The bundle's dependencies, as the manifest lists them, then the bundle itself.
    void CheckBundle(const std::string& bundleName, const Engine::BundleManifest& manifest, Completion completed = {},
                     bool syncWait = false);
    // Without asking whether they are missing.
    void LoadBundles(const std::vector<std::string>& bundleNames, Completion completed = {}, bool syncWait = false);
    // `files` are paths in the download root, as the sub-package names its entries. Every sixth call, and a call for
    // more than 20 files, is refused.
    void Load(const std::vector<std::string>& files, Completion completed = {}, bool syncWait = false);

    // Only while the sub-package is wanted but not yet complete.
    bool IsNeedCheckRes() const;
    // True when the file is neither packaged nor downloaded but the sub-package holds it. `downloadPath` is set in
    // every case.
    bool IsLackSubPackageRes(FileType type, const std::string& fileName, std::string& downloadPath);
    // The packaged path and the download path of a file.
    static std::pair<std::string, std::string> RemappingPath(FileType type, const std::string& fileName);
    // Copies of the entries of those paths, in list order, each path once; paths that the sub-package lacks are left
    // out. Empty when its header cannot be had.
    std::vector<RPK::RPKFileInfo> GetRPKFileInfos(const std::vector<std::string>& files);
    void OnLoadCompleted(const std::shared_ptr<BlockRangeListDownloader>& downloader);

private:
    // Loads the header first when the manager has none; null when that fails.
    const RPK::RPKDict* Dict();

    // Asynchronous supplements under way: a downloader lives as long as someone holds it.
    std::vector<std::shared_ptr<BlockRangeListDownloader>> running;
};

}  // namespace Corvane::HotUpdate
