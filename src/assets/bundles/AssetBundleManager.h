// The registry of open bundles. It opens a bundle, with all that it depends on, when one of its assets is first asked
// for, and prefers a downloaded file to the packaged one. Without a manifest it loads nothing. Main thread only.
#pragma once

#include <map>
#include <span>

#include "assets/AssetPathDefine.h"
#include "assets/bundles/AssetBundleInfo.h"
#include "assets/bundles/AssetBundleTable.h"
#include "engine/assets/BundleManifest.h"

namespace Corvane {

class AssetBundleLoader;

class AssetBundleManager : public IAssetLoader, public TypedLoads<AssetBundleManager> {
public:
    using Record = std::shared_ptr<AssetBundleInfo>;
    using Job = std::shared_ptr<AssetBundleLoader>;

    static constexpr std::string_view BUNDLE_EXTENSION = AssetPathDefine::assetBundleExtension;
    static constexpr const char* MANIFEST_NAME = "AssetBundleManifest";

    // Reads the bundle table and the manifest, unless a manifest is held.
    void Init();
    void InitAssetBundleFolder();
    void LoadRootAssetBundle();
    // After an update: closes every bundle, and reads the table and the manifest afresh. Loaded assets stay usable.
    void CleanupCache();

    Engine::Path GetAssetsBundleFullPath(const std::string& bundleName);
    Engine::Path GetAssetsBundleDownLoadPath(const std::string& bundleName);
    Engine::Path GetStreamingAssetsPath(const std::string& bundleName);
    // A plain file of the bundle folders: a short list, whether packaged or downloaded, so one beyond a few megabytes
    // is refused with a FileError before it is read.
    std::optional<Engine::Bytes> LoadBundleFileData(const std::string& bundleName);

    AssetPtr FindAsset(int assetId, Engine::AssetTest fits) override;
    AssetPtr FindAsset(const std::string& assetPath, Engine::AssetTest fits);
    // Of the whole bundle that holds the asset.
    Engine::AssetList FindAllAssets(int assetId, Engine::AssetTest fits) override;
    Engine::AssetList FindAllAssets(const std::string& assetPath, Engine::AssetTest fits);
    std::optional<Engine::Bytes> LoadFileData(const std::string& assetPath) override;
    // Opens the key's bundle if need be.
    Record GetAssetBundleInfo(const std::string& assetKey);
    void LoadSceneBundle(const std::string& sceneName) { GetAssetBundleInfo(sceneName); }

    // Each request is answered once; a scene request always gets null.
    void LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func);
    void LoadAssetAsync(int assetId, bool isSceneBundle, AssetAction callBack);
    void LoadAssetAsync(const std::string& assetID, bool isSceneBundle, AssetAction callBack);
    void LoadSceneBundleAsync(const std::string& sceneName, Engine::Action callBack);

    // Marks an open bundle, and those it depends on, to survive scene exits.
    void SetAssetBundleResident(const std::string& assetKey);
    void SetAssetBundleResidentByBundleName(const std::string& bundleName);
    // Opens and marks the bundles of the resident list.
    void PreLoadResidentBundle();

    void DoExitScene() { UnLoadAllAssetBundle(false); }
    // With the flag, the resident bundles and the manifest go too.
    void UnLoadAllAssetBundle(bool isResetRootManifest);
    void UnloadResidentBundle();
    // What the bundle depends on stays open.
    bool UnLoadAssetBundle(const std::string& assetID);

    Record GetAssetBundleByBundleName(const std::string& bundleName) const;
    const std::map<std::string, Record>& GetAllAssetBundles() const { return loaded; }
    void AddBundleInfo(const std::string& bundleName, Record info) { loaded[bundleName] = std::move(info); }
    void RemoveBundleInfo(const std::string& bundleName) { loaded.erase(bundleName); }
    std::vector<std::string> DependenciesOf(const std::string& bundleName) const;

    bool IsInLoadingDic(const std::string& bundleName) const { return loading.contains(bundleName); }
    Job GetLoaderFromLoadingDic(const std::string& bundleName) const;
    void AddToLoadingDic(const std::string& bundleName, Job loader) { loading.emplace(bundleName, std::move(loader)); }
    void RemoveFromLoadingDic(const std::string& bundleName) { loading.erase(bundleName); }

    // The registry makes no use of variants.
    std::string RemapVariantName(const std::string& bundleName) const { return bundleName; }
    void ActivateVariants(std::span<const std::string> /*variants*/) {}

private:
    // A miss is logged.
    std::optional<AssetBundleTable::BundleTableInfo> RequireEntry(const std::string& assetKey) const;

    std::map<std::string, Record> loaded;
    std::map<std::string, Job> loading;
    std::optional<Engine::BundleManifest> manifest;
    Engine::Path packagedFolder;
    Engine::Path downloadFolder;
    AssetBundleTable table;
};

}  // namespace Corvane
