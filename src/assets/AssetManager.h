// The one way to assets: by asset id, or by resources path and suffix. Bundles are tried first and the built-in
// resources second, and a failure gives null or an empty list. Main thread only.
//
//     auto& assets = Corvane::AssetManager::Instance();
//     const auto screen = assets.LoadAsset<Engine::Template>(100002);
//     const auto coin = assets.LoadAsset<Engine::Sprite>("Kit/Coin", ".png");
#pragma once

#include <span>
#include <unordered_map>

#include "assets/CacheInfo.h"
#include "assets/ResourceManager.h"
#include "assets/SpriteCollection.h"
#include "assets/bundles/AssetBundleManager.h"
#include "assets/pools/PoolManager.h"
#include "engine/scene/Template.h"

namespace Corvane {

class AssetManager : public Singleton<AssetManager>, public TypedLoads<AssetManager> {
public:
    using ObjectRef = Engine::Ref<Engine::SceneObject>;
    using Sprites = std::shared_ptr<const SpriteCollection>;

    AssetManager();

    bool EnableAssetBundle = true;
    AssetBundleManager assetBundleManager;
    ResourceManager resourceManager;
    PoolManager poolManager;

    // What LoadAsset<T> and LoadAllAsset<T> are made of. A single asset that is loaded by id is cached until the scene
    // exits. From a bundle, "all" means all of the bundle that holds the asset.
    AssetPtr FindAsset(int assetId, Engine::AssetTest fits);
    AssetPtr FindAsset(const std::string& resourcesPath, const std::string& suffix, Engine::AssetTest fits);
    Engine::AssetList FindAllAssets(int assetId, Engine::AssetTest fits);
    Engine::AssetList FindAllAssets(const std::string& resourcesPath, const std::string& suffix,
                                    Engine::AssetTest fits);

    // An empty sprite name means the asset's own name, or by path the first sprite.
    SpritePtr LoadSprite(int assetId, const std::string& spriteName);
    SpritePtr LoadSprite(const std::string& resourcesPath, const std::string& spriteName, const std::string& suffix);
    std::vector<SpritePtr> LoadAllSprite(int assetId);
    std::vector<SpritePtr> LoadAllSprite(const std::string& resourcesPath, const std::string& suffix);
    Sprites LoadSpriteCollection(int assetId);
    Sprites LoadSpriteCollection(const std::string& resourcesPath, const std::string& suffix);
    Sprites CacheSprite(int assetId);
    Sprites CacheSprite(const std::string& resourcesPath, const std::string& suffix);

    // Our tables take a few kilobytes each; an installed data file a thousand times the largest is none of ours.
    static constexpr std::uintmax_t MaxInstalledBytes = 4 << 20;

    // A data file: the downloaded one, deciphered while encryption is on, or else the packaged text asset. Throws
    // Engine::FileError for a downloaded one beyond MaxInstalledBytes.
    std::optional<Engine::Bytes> LoadBytes(const std::string& path);
    // Whether LoadBytes takes that file from the download root.
    static bool IsInstalled(std::string_view path);
    static bool IsDataPath(std::string_view path);
    static Engine::Path GetActualDataPath(std::string_view path);

    // `original` is a template's root or any object of the scene. Without a position: at the origin, unrotated.
    ObjectRef Instantiate(ObjectRef original, bool getFromPool = false);
    ObjectRef Instantiate(ObjectRef original, Engine::Vec3 position, Engine::Quat rotation, bool getFromPool = false);
    ObjectRef LoadAssetAndInstantiate(int assetId, bool getFromPool = false);
    ObjectRef LoadAssetAndInstantiate(int assetId, Engine::Vec3 position, Engine::Quat rotation,
                                      bool getFromPool = false);
    void RecycleSceneObject(ObjectRef go) { poolManager.ReturnToPool(go); }
    void DestroySceneObject(ObjectRef go);
    // Parks that many instances in the pool ahead of their use.
    void CacheObject(int assetId, int cacheNum);
    void CacheObjectList(std::span<const int> list, int cacheNum);

    // A cached asset, a pooled object or a bad id is answered within the call. `func` is asked at delivery.
    void LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func = {});
    void LoadAssetAsyncFromResourcesAndAssetDatabase(int assetId, ObjectCallback callBack, IsObjectOldFunc func = {});
    // A requester that has gone stale gets the template's root itself, and no instance is made.
    void LoadAssetAsyncAndInstantiate(int assetId, SceneObjectCallback callBack, IsObjectOldFunc func = {},
                                      bool getFromPool = false);
    void LoadAssetAsyncAndInstantiate(int assetId, Engine::Vec3 position, Engine::Quat rotation,
                                      SceneObjectCallback callBack, IsObjectOldFunc func = {},
                                      bool getFromPool = false);

    // Lets the scene be loaded from its bundle, if it has one.
    void LoadSceneBundle(const std::string& sceneName);
    void LoadSceneBundleAsync(const std::string& sceneName, Engine::Action callBack);
    void DoStartScene() { poolManager.Init(); }
    // Empties the caches and the pool, and closes every bundle that is not resident.
    void DoExitScene();
    void UnloadUnusedAssets();
    void ActivateVariants(std::span<const std::string> variants);

    AssetPtr GetAssetFromCache(int assetId);
    void PutAssetToCache(int assetId, AssetPtr asset);

private:
    ObjectRef TakeFromPool(const std::string& name, Engine::Vec3 position, Engine::Quat rotation);

    std::unordered_map<int, CacheInfo> idCache;
    std::unordered_map<std::string, Sprites> spriteCache;  // By asset path.
};

}  // namespace Corvane
