/*
 * Turns an asset key into a bundle name and an asset name through the table, then gets the
 * bundle's record. Blocking calls run a loader on the stack, while asynchronous ones join the job
 * already running for that bundle or start a new one. The open records and the running jobs are
 * two maps keyed by bundle name, which both kinds of load share. Init has to obtain the manifest
 * first, since without it lookups answer null. Closing takes a record out of its map before the
 * bundle is unloaded, so a lookup does not find a bundle that is on its way out.
 */
#include "assets/bundles/AssetBundleManager.h"

#include "assets/AssetInfo.h"
#include "assets/StreamingAssets.h"
#include "assets/bundles/AssetBundleLoader.h"
#include "engine/Application.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/util/FilePath.h"
#include "platform/web/WebRequest.h"

namespace Corvane {
namespace {

// 4 * 1,048,576 = 4,194,304 bytes, the limit handed to ReadFile.
constexpr std::uintmax_t BundleFileLimit = 4 << 20;

}  // namespace

void AssetBundleManager::Init() {
    if (manifest) return;
    // An earlier attempt may have read the table but no manifest. The fresh object drops the
    // table's initialised flag, which would otherwise make its Init return without reading.
    table = {};
    // The table finds its bundle through GetAssetsBundleFullPath, which fills the two folders on
    // demand, so this can run before InitAssetBundleFolder.
    table.Init(*this);
    loading.clear();
    loaded.clear();
    InitAssetBundleFolder();
    LoadRootAssetBundle();
}

void AssetBundleManager::InitAssetBundleFolder() {
    downloadFolder = AssetPathDefine::externalBundlePath();
    packagedFolder = Engine::Application::packageDir / AssetPathDefine::assetBundleFolder;
}

// The root bundle bears the same name as the folder it lies in. It is needed only during this call
// and does not enter the loaded map, because the manifest is parsed into a value that the manager
// holds.
void AssetBundleManager::LoadRootAssetBundle() {
    if (manifest) return;
    const std::string name(AssetPathDefine::assetBundleFolder);
    AssetBundleInfo root(name, Engine::Bundle::Open(GetAssetsBundleFullPath(name)));
    if (!root.Bundle) return Logger::LogError("==bundle log: rootBundle == null");
    if (const auto text = root.LoadAsset<Engine::TextAsset>(MANIFEST_NAME)) {
        Engine::Guard([&] { manifest = Engine::BundleManifest::FromJson(Engine::AsText(text->bytes)); });
    }
    if (!manifest) Logger::LogError("==bundle log:mRootManifest == null");
}

void AssetBundleManager::CleanupCache() {
    try {
        // What was known about the download folder dates from before the update.
        FilePath::Clear();
        // Has to come before Init: it drops the manifest, and Init returns at once while one is
        // held.
        UnLoadAllAssetBundle(true);
        table.CleanAssetBundleTable();
        Init();
    } catch (const std::exception& error) {
        // An exception part way through can leave the manager without a manifest. Loads then
        // answer null until a later Init reads one.
        Logger::LogErrorFormat("===bundle log:CleanCacheBeforeResUpdate() ERROR {0}",
                               Engine::EscapeControls(error.what()));
    }
}

// The choice is made file by file, for the table and the root bundle too. If the download folder
// holds only "farm", that one comes from there and all others from the package.
Engine::Path AssetBundleManager::GetAssetsBundleFullPath(const std::string& bundleName) {
    const Engine::Path downloaded = GetAssetsBundleDownLoadPath(bundleName);
    return FilePath::Exists(downloaded) ? downloaded : GetStreamingAssetsPath(bundleName);
}

// The names come from a table and a manifest that may have been downloaded. One that leaves its folder names no file.
Engine::Path AssetBundleManager::GetAssetsBundleDownLoadPath(const std::string& bundleName) {
    if (downloadFolder.empty()) InitAssetBundleFolder();
    return Engine::JoinInside(downloadFolder, bundleName).value_or("");
}

Engine::Path AssetBundleManager::GetStreamingAssetsPath(const std::string& bundleName) {
    if (packagedFolder.empty()) InitAssetBundleFolder();
    return Engine::JoinInside(packagedFolder, bundleName).value_or("");
}

// Blocks the caller: a path that needs a web request is waited for, up to five seconds. A file
// that is absent from the disk gives nothing without a log line, while a request that fails or
// runs out of time is logged.
std::optional<Engine::Bytes> AssetBundleManager::LoadBundleFileData(const std::string& bundleName) {
    const std::string path = GetAssetsBundleFullPath(bundleName);
    if (!StreamingAssets::ShouldPathUseWebRequest(path)) {
        return FilePath::Exists(path) ? Engine::ReadFile(path, BundleFileLimit) : std::nullopt;
    }
    const auto read = Platform::WebOperation::Send({.url = path});
    if (!read->Wait(std::chrono::seconds(5))) {
        // The request is still under way here, so it is stopped rather than left running with
        // nobody to take its answer.
        read->Abort();
        Logger::LogErrorFormat("读取文件超时: file={0}", Engine::EscapeControls(path));
    } else if (!read->Response().Succeeded()) {
        Logger::LogErrorFormat("读取文件超时：file={0}, error={1}", Engine::EscapeControls(path),
                               Engine::EscapeControls(read->Response().error));
    } else {
        return read->Response().body;
    }
    return std::nullopt;
}

AssetPtr AssetBundleManager::FindAsset(int assetId, Engine::AssetTest fits) {
    const auto key = AssetInfo::GetAssetPath(assetId);
    return key ? FindAsset(*key, fits) : nullptr;
}

AssetPtr AssetBundleManager::FindAsset(const std::string& assetPath, Engine::AssetTest fits) {
    const Record record = GetAssetBundleInfo(assetPath);
    if (!record) return nullptr;
    // A record is returned only for a key that the table knows, so value() has a string to give,
    // though that string may be empty.
    const std::string assetName = table.GetAssetNameByID(assetPath).value();
    if (assetName.empty()) {
        Logger::LogError("==bundle log:==assetname为空!!! assetID = " + Engine::EscapeControls(assetPath));
        return nullptr;
    }
    AssetPtr asset = record->FindAsset(assetName, fits);
    if (!asset) Logger::LogError("=============ob===null  assetID=" + Engine::EscapeControls(assetPath));
    return asset;
}

Engine::AssetList AssetBundleManager::FindAllAssets(int assetId, Engine::AssetTest fits) {
    const auto key = AssetInfo::GetAssetPath(assetId);
    return key ? FindAllAssets(*key, fits) : Engine::AssetList();
}

// Needs the bundle but not the asset's name, so an entry with an empty name works here and fails
// in FindAsset.
Engine::AssetList AssetBundleManager::FindAllAssets(const std::string& assetPath, Engine::AssetTest fits) {
    const Record record = GetAssetBundleInfo(assetPath);
    return record ? record->FindAllAssets(fits) : Engine::AssetList();
}

std::optional<Engine::Bytes> AssetBundleManager::LoadFileData(const std::string& assetPath) {
    return assetPath.empty() ? std::nullopt : LoadTextBytes(assetPath);
}

// An unknown key gives null without a log line, unlike in the calls that go through RequireEntry.
AssetBundleManager::Record AssetBundleManager::GetAssetBundleInfo(const std::string& assetKey) {
    const auto entry = table.GetBundleTableInfo(assetKey);
    if (!manifest || !entry) return nullptr;
    // The blocking load does not wait for a job that is already opening this bundle. The flag lets
    // that job know that it was overtaken.
    if (const Job job = GetLoaderFromLoadingDic(entry->abn)) job->IsOverLoad = true;
    return AssetBundleLoader(*this).LoadBundle(entry->abn, true);
}

void AssetBundleManager::LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func) {
    LoadAssetAsync(assetId, false, [=](const AssetPtr& asset) { Utils::OnCallBack(callBack, asset, func); });
}

void AssetBundleManager::LoadAssetAsync(int assetId, bool isSceneBundle, AssetAction callBack) {
    if (const auto key = AssetInfo::GetAssetPath(assetId)) return LoadAssetAsync(*key, isSceneBundle, callBack);
    if (callBack) callBack(nullptr);
}

// Failures found here are answered before the call returns, so a caller must be ready for its
// callback to run inside LoadAssetAsync.
void AssetBundleManager::LoadAssetAsync(const std::string& assetID, bool isSceneBundle, AssetAction callBack) {
    const auto entry = manifest ? RequireEntry(assetID) : std::nullopt;
    if (!entry || entry->path.empty()) {
        if (entry) Logger::LogError("==bundle log:==assetname为空!!! assetID=" + Engine::EscapeControls(assetID));
        if (callBack) callBack(nullptr);
        return;
    }
    const AssetBundleLoader::Request request{entry->abn, entry->path, isSceneBundle, callBack};
    // Jobs are found by bundle, not by asset. While one runs for "farm", a request for another
    // asset of "farm" joins it instead of opening the file twice.
    if (const Job job = GetLoaderFromLoadingDic(entry->abn)) return job->Join(request);
    // Start needs a job that a shared_ptr owns, so this one cannot live on the stack as the
    // blocking loader does.
    std::make_shared<AssetBundleLoader>(*this)->Start(request);
}

void AssetBundleManager::LoadSceneBundleAsync(const std::string& sceneName, Engine::Action callBack) {
    // The callback also runs when the scene is unknown, and it is not told the difference.
    LoadAssetAsync(sceneName, true, [callBack](const AssetPtr&) {
        if (callBack) callBack();
    });
}

void AssetBundleManager::SetAssetBundleResident(const std::string& assetKey) {
    if (const auto entry = RequireEntry(assetKey)) SetAssetBundleResidentByBundleName(entry->abn);
}

// A scene exit looks at each record's own mark, so the dependencies need one as well, or they
// would be closed under a resident bundle. A bundle that is not open costs a log line, and the
// others are still marked.
void AssetBundleManager::SetAssetBundleResidentByBundleName(const std::string& bundleName) {
    const auto mark = [this](const std::string& name, std::string_view label) {
        if (const Record record = GetAssetBundleByBundleName(name)) return record->SetResident();
        Logger::LogErrorFormat("==bundle log:==AssetBundleInfo!!! {0} = {1}", label, Engine::EscapeControls(name));
    };
    for (const std::string& dependency : DependenciesOf(bundleName)) mark(dependency, "path");
    mark(bundleName, "bundleName");
}

void AssetBundleManager::PreLoadResidentBundle() {
    if (!manifest) return;
    const auto bytes = LoadBundleFileData(std::string(AssetPathDefine::residentBundleTableName));
    if (!bytes) return;
    const Engine::Json list = Engine::ParseJson(Engine::SkipByteOrderMark(Engine::AsText(*bytes)));
    for (std::string name : Engine::JsonAs<std::vector<std::string>>(list)) {
        // The list holds names without the extension, while the maps and the manifest are asked
        // with it.
        name += BUNDLE_EXTENSION;
        AssetBundleLoader(*this).LoadBundle(name, true);
        SetAssetBundleResidentByBundleName(name);
    }
}

void AssetBundleManager::UnLoadAllAssetBundle(bool isResetRootManifest) {
    if (isResetRootManifest) {
        manifest.reset();
        UnloadResidentBundle();
    } else {
        if (loaded.empty()) return;
        // The loop walks a copy because RemoveBundleInfo erases from the map itself. The copy also
        // keeps each record alive until UnLoadBundle has run.
        for (const auto& [name, record] : std::map(loaded)) {
            if (record->IsResident) continue;
            RemoveBundleInfo(name);
            record->UnLoadBundle();
        }
    }
    for (const auto& [name, job] : loading) job->IsVaild = false;
}

// Closes every open bundle, marked resident or not. The map is emptied first, so it holds none of
// these records while they are being unloaded.
void AssetBundleManager::UnloadResidentBundle() {
    for (const auto& [name, record] : std::exchange(loaded, {})) record->UnLoadBundle();
}

// A resident mark does not hold this call back. False also stands for an unknown key or a bundle
// that is not open.
bool AssetBundleManager::UnLoadAssetBundle(const std::string& assetID) {
    const auto entry = table.GetBundleTableInfo(assetID);
    const Record record = entry ? GetAssetBundleByBundleName(entry->abn) : nullptr;
    if (!record) return false;
    RemoveBundleInfo(entry->abn);
    return record->UnLoadBundle();
}

AssetBundleManager::Record AssetBundleManager::GetAssetBundleByBundleName(const std::string& bundleName) const {
    return loaded.contains(bundleName) ? loaded.at(bundleName) : nullptr;
}

std::vector<std::string> AssetBundleManager::DependenciesOf(const std::string& bundleName) const {
    return manifest ? manifest->DependenciesOf(bundleName) : std::vector<std::string>();
}

AssetBundleManager::Job AssetBundleManager::GetLoaderFromLoadingDic(const std::string& bundleName) const {
    return IsInLoadingDic(bundleName) ? loading.at(bundleName) : nullptr;
}

std::optional<AssetBundleTable::BundleTableInfo> AssetBundleManager::RequireEntry(const std::string& assetKey) const {
    auto entry = table.GetBundleTableInfo(assetKey);
    if (!entry) Logger::LogError("==bundle log:==BundleTableInfo为空!!! assetID = " + Engine::EscapeControls(assetKey));
    return entry;
}

}  // namespace Corvane
