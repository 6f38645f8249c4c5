/*
 * Decides whether a resource the game wants is missing but held by the sub-package, and downloads
 * just the blocks that contain it. The checks gather download paths and hand them to Load, which
 * applies the limits, turns paths into header entries and entries into block ranges, and starts a
 * downloader. Each way out of Load goes through one completion chain: the caller's callback first,
 * then OnLoadCompleted. The header dictionary is shared by the checks and Load and is built when
 * first asked for.
 */
#include "hotupdate/subpackage/SupplymentDownloader.h"

#include <unordered_set>

#include "assets/AssetPathDefine.h"
#include "assets/StreamingAssets.h"
#include "audio/WAudioManager.h"
#include "engine/assets/BundleManifest.h"
#include "engine/base/Strings.h"
#include "framework/app/GameSetting.h"
#include "framework/logging/Logger.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/subpackage/CUAllSubPackageManager.h"
#include "hotupdate/subpackage/CULoadingHandler.h"
#include "hotupdate/update/CUManager.h"

namespace Corvane::HotUpdate {
namespace {

CUAllSubPackageManager& SubPackages() { return CUAllSubPackageManager::Instance(); }

}  // namespace

void SupplymentDownloader::CheckRes(FileType type, const std::string& fileName, Completion completed, bool syncWait) {
    std::string downloadPath;
    if (IsNeedCheckRes() && IsLackSubPackageRes(type, fileName, downloadPath)) {
        return Load({downloadPath}, std::move(completed), syncWait);
    }
    // Nothing to fetch: the callback is called directly, not through Load's chain, so no forced
    // download follows and the call does not count towards the limit.
    if (completed) completed(nullptr);
}

void SupplymentDownloader::CheckBundle(const std::string& bundleName, const Engine::BundleManifest& manifest,
                                       Completion completed, bool syncWait) {
    if (IsNeedCheckRes()) {
        std::vector<std::string> files;
        std::string downloadPath;
        for (const std::string& dependency : manifest.DependenciesOf(bundleName)) {
            if (IsLackSubPackageRes(FileType::bundle, dependency, downloadPath)) files.push_back(downloadPath);
        }
        if (IsLackSubPackageRes(FileType::bundle, bundleName, downloadPath)) files.push_back(downloadPath);
        // One Load for the whole group counts as one call, but each file counts towards the file
        // limit: with 20 missing dependencies and the bundle missing too, the list has 21 entries
        // and is refused.
        if (!files.empty()) return Load(files, std::move(completed), syncWait);
    }
    if (completed) completed(nullptr);
}

void SupplymentDownloader::LoadBundles(const std::vector<std::string>& bundleNames, Completion completed,
                                       bool syncWait) {
    std::vector<std::string> files;
    for (const std::string& name : bundleNames) {
        // The name is appended as it stands, folders included, whereas RemappingPath keeps just
        // the file name.
        files.push_back(std::string(AssetPathDefine::assetBundleFolder) + "/" + name);
    }
    Load(files, std::move(completed), syncWait);
}

void SupplymentDownloader::Load(const std::vector<std::string>& files, Completion completed, bool syncWait) {
    // Held by value, since an asynchronous download calls it after Load has returned.
    const auto chain = [this, completed = std::move(completed)](std::shared_ptr<BlockRangeListDownloader> downloader) {
        if (completed) completed(downloader);
        OnLoadCompleted(downloader);
    };
    const auto refuse = [&] {
        state = State::Fail;
        chain(nullptr);
    };
    // With the limit at 5, calls one to five pass and the sixth is refused and sets the count back
    // to 0, so the seventh passes again. The other refusals leave the count as it is.
    if (++m_DownloadTimes > maxSupplementDownloadTimes) {
        m_DownloadTimes = 0;
        return refuse();
    }
    if (std::ssize(files) > maxSupplementDownloadFileCount) return refuse();

    // Has to come before the header test: building the dictionary loads the header when the
    // manager has none.
    const auto entries = GetRPKFileInfos(files);
    if (!SubPackages().Header) return refuse();  // Without a header there is nothing to fetch from.
    std::vector<RPK::BlockRange> blocks;
    try {
        blocks = BlockRangeListDownloader::GetBlockRanges(entries, SubPackages().Header->headerLength);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return refuse();
    }
    if (blocks.empty()) {
        Logger::LogWarning("blocks.Count == 0");
        state = State::Success;
        return chain(nullptr);
    }

    const auto downloader =
        BlockRangeListDownloader::Create(std::move(blocks), SubPackages().requestUrl(),
                                         SubPackages().ExternalFilePath(), CUManager::Instance().DownloadCache());
    downloader->SyncWait = syncWait;
    downloader->overrideFile = false;
    if (syncWait) downloader->SetTimeout(maxSupplementDownloadCostTime);
    // An empty action, so that the completion can call it even when there is no switcher.
    Engine::Action unhookCdn = [] {};
    if (const auto& switcher = CUManager::Instance().CDNSwitcher) {
        downloader->switcher = switcher;
        unhookCdn = switcher->onChanged.Listen([weak = std::weak_ptr(downloader)](const std::string& base) {
            if (const auto kept = weak.lock()) kept->SetUrl(CUAllSubPackageManager::requestUrl(base));
        });
    }
    // The listener belongs to the downloader, so a strong pointer here would make the downloader
    // keep itself alive. The lock below holds it while its entry in running, perhaps the last
    // owner, is erased. A blocking download is not in that list, and the erase then finds nothing.
    downloader->Completed.Add([this, weak = std::weak_ptr(downloader), chain, unhookCdn] {
        unhookCdn();
        const auto done = weak.lock();
        std::erase(running, done);
        state = done->state == BlockRangeListDownloader::State::Success ? State::Success : State::Fail;
        chain(done);
    });
    if (!syncWait) {
        // Listed before Start, so that a completion that comes during Start finds the entry to
        // erase, and the downloader outlives this function.
        running.push_back(downloader);
        return downloader->Start();
    }
    CULoadingHandler::ShowLoading();
    downloader->Start();
    CULoadingHandler::HideAllLoading();
}

bool SupplymentDownloader::IsNeedCheckRes() const {
    // A negative resVersion turns the check off before the settings are looked at.
    if (SubPackages().resVersion < 0) return false;
    return GameSetting::dwpBuildPackage && GameSetting::dwpSupplementUpdate && !SubPackages().IsAllDownFinish();
}

bool SupplymentDownloader::IsLackSubPackageRes(FileType type, const std::string& fileName, std::string& downloadPath) {
    const auto [packagedPath, path] = RemappingPath(type, fileName);
    downloadPath = path;
    std::error_code ignored;
    // Either place is enough. The dictionary is asked after this, so a file that is present does
    // not cause the header to be loaded.
    if (StreamingAssets::Exists(packagedPath) ||
        std::filesystem::exists(SubPackages().ExternalFilePath().string() + "/" + downloadPath, ignored)) {
        return false;
    }
    Logger::LogErrorFormat("检测到资源不存在 {0}", Engine::EscapeControls(downloadPath));
    const RPK::RPKDict* dict = Dict();
    if (dict && dict->Dict.contains(downloadPath)) return true;
    Logger::LogErrorFormat("检测无法补充下载 {0}", Engine::EscapeControls(downloadPath));
    return false;
}

std::pair<std::string, std::string> SupplymentDownloader::RemappingPath(FileType type, const std::string& fileName) {
    // Folders in the given name are dropped: the bank "x/y" becomes "y.bnk", while "x/y.bnk" keeps
    // its extension. The bank folder differs between the package and the download root, hence two
    // paths.
    std::string name = Engine::Path(fileName).filename().string();
    std::string packagedFolder;
    switch (type) {
        case FileType::bundle: packagedFolder = AssetPathDefine::assetBundleFolder; break;
        case FileType::bank:
            packagedFolder = WAudioManager::GetStreamingBasePath();
            if (!Engine::Path(name).has_extension()) name += ".bnk";
            break;
        case FileType::video: packagedFolder = AssetPathDefine::videoFolderName; break;
        case FileType::map: break;
    }
    return {packagedFolder + "/" + name, SubPackageFileInfo::TypeFolder(type) + "/" + name};
}

std::vector<RPK::RPKFileInfo> SupplymentDownloader::GetRPKFileInfos(const std::vector<std::string>& files) {
    std::vector<RPK::RPKFileInfo> entries;
    const RPK::RPKDict* dict = Dict();
    if (!dict) return entries;
    std::unordered_set<std::string> taken;
    for (const std::string& file : files) {
        const auto found = dict->Dict.find(file);
        // The path is marked as taken only when found; for the list a, b, a with both known, the
        // result is a, b.
        if (found != dict->Dict.end() && taken.insert(file).second) entries.push_back(found->second);
    }
    return entries;
}

void SupplymentDownloader::OnLoadCompleted(const std::shared_ptr<BlockRangeListDownloader>& downloader) {
    // A null downloader, as after a refusal, counts like a failed one.
    if (!downloader || downloader->state != BlockRangeListDownloader::State::Success) {
        SubPackages().ForceDownSubPackage();
    }
}

const RPK::RPKDict* SupplymentDownloader::Dict() {
    // The pointer leads into the optional and holds until that is reset or filled anew. A failed
    // header load is not remembered, so the next call tries again.
    if (m_RPKDict) return &*m_RPKDict;
    if (!SubPackages().Header) SubPackages().LoadHeader(nullptr, true);
    if (!SubPackages().Header) return nullptr;
    m_RPKDict.emplace(*SubPackages().Header);
    return &*m_RPKDict;
}

}  // namespace Corvane::HotUpdate
