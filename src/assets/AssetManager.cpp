/*
 * Finds assets, keeps them for the length of a scene and makes scene objects from them. With
 * EnableAssetBundle on, a request goes to the bundles and, if they have nothing, to the built-in
 * resources; with it off, only to the latter. Single assets loaded by id land in idCache and
 * sprite collections in spriteCache. Instances come from the pool when the caller asks for that
 * and one is parked, or else are made from a template's root. DoExitScene drops all of this.
 */
#include "assets/AssetManager.h"

#include "assets/AssetPathDefine.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Strings.h"
#include "engine/render/Sprite.h"
#include "engine/scene/Scenes.h"
#include "framework/app/GameSetting.h"
#include "framework/crypto/EncryptTool.h"
#include "framework/logging/Logger.h"
#include "framework/util/StringUtil.h"

namespace Corvane {

using Engine::AssetList;
using Engine::AssetTest;
using Engine::Quat;
using Engine::Vec3;
using ObjectRef = AssetManager::ObjectRef;

namespace {

constexpr Vec3 Origin{0};

void LogInvalidId(int assetId) { Logger::LogErrorFormat("资源ID无效 _asset_id={0}", assetId); }

// Valid ids start at 1, so 0 and negative ids are logged and go no further.
bool CheckId(int assetId) {
    if (assetId <= 0) LogInvalidId(assetId);
    return assetId > 0;
}

// Empty for anything but a template. The root lives as long as the asset does.
ObjectRef RootOf(const AssetPtr& asset) {
    const auto original = Engine::AssetAs<Engine::Template>(asset);
    return original ? ObjectRef(original->Root()) : ObjectRef();
}

}  // namespace

AssetManager::AssetManager() {
    assetBundleManager.Init();
    resourceManager.Init();
    // The handler holds a bare this, so the manager has to live as long as scenes can load.
    Engine::Scenes::Loaded().Add([this](const Engine::SceneInfo&) { DoStartScene(); });
}

// The cache has one place per id, whatever the type. If the cached asset fails the test, the
// search runs again and a find replaces the entry; a miss leaves the old entry in place.
AssetPtr AssetManager::FindAsset(int assetId, AssetTest fits) {
    if (!CheckId(assetId)) return nullptr;
    AssetPtr asset = GetAssetFromCache(assetId);
    if (asset && fits(*asset)) return asset;
    asset = EnableAssetBundle ? assetBundleManager.FindAsset(assetId, fits) : nullptr;
    if (!asset) asset = resourceManager.FindAsset(assetId, fits);
    PutAssetToCache(assetId, asset);
    return asset;
}

// Nothing is put in idCache here, since a path has no id to file it under. Each call asks the
// managers again.
AssetPtr AssetManager::FindAsset(const std::string& resourcesPath, const std::string& suffix, AssetTest fits) {
    AssetPtr asset;
    if (EnableAssetBundle) asset = assetBundleManager.FindAsset(Utils::ToAssetPath(resourcesPath, suffix), fits);
    return asset ? asset : resourceManager.FindAsset(resourcesPath, fits);
}

AssetList AssetManager::FindAllAssets(int assetId, AssetTest fits) {
    AssetList all;
    if (!CheckId(assetId)) return all;
    if (EnableAssetBundle) all = assetBundleManager.FindAllAssets(assetId, fits);
    if (all.empty()) all = resourceManager.FindAllAssets(assetId, fits);
    if (all.empty()) Logger::LogErrorFormat("资源加载失败！assetId={0}", assetId);
    return all;
}

AssetList AssetManager::FindAllAssets(const std::string& resourcesPath, const std::string& suffix, AssetTest fits) {
    AssetList all;
    if (EnableAssetBundle) all = assetBundleManager.FindAllAssets(Utils::ToAssetPath(resourcesPath, suffix), fits);
    if (all.empty()) all = resourceManager.FindAllAssets(resourcesPath, fits);
    if (all.empty()) Logger::LogErrorFormat("资源加载失败！path={0}", Engine::EscapeControls(resourcesPath));
    return all;
}

SpritePtr AssetManager::LoadSprite(int assetId, const std::string& spriteName) {
    const auto info = AssetInfo::GetAssetInfo(assetId);
    if (!info) {
        LogInvalidId(assetId);
        return nullptr;
    }
    // The record is looked up first because an empty spriteName falls back to its assetName.
    const Sprites sprites = LoadSpriteCollection(assetId);
    return sprites ? sprites->TryGetSprite(spriteName.empty() ? info->assetName : spriteName) : nullptr;
}

SpritePtr AssetManager::LoadSprite(const std::string& resourcesPath, const std::string& spriteName,
                                   const std::string& suffix) {
    const Sprites sprites = LoadSpriteCollection(resourcesPath, suffix);
    if (!sprites) return nullptr;
    return spriteName.empty() ? sprites->GetSingleSprite() : sprites->TryGetSprite(spriteName);
}

std::vector<SpritePtr> AssetManager::LoadAllSprite(int assetId) {
    const Sprites sprites = LoadSpriteCollection(assetId);
    return sprites ? sprites->GetAllSprite() : std::vector<SpritePtr>();
}

std::vector<SpritePtr> AssetManager::LoadAllSprite(const std::string& resourcesPath, const std::string& suffix) {
    const Sprites sprites = LoadSpriteCollection(resourcesPath, suffix);
    return sprites ? sprites->GetAllSprite() : std::vector<SpritePtr>();
}

// The key is the asset path and not the id, so a collection loaded by id is found again by path
// and suffix, and the other way round.
AssetManager::Sprites AssetManager::LoadSpriteCollection(int assetId) {
    const auto key = AssetInfo::GetAssetPath(assetId);
    if (!key) return nullptr;
    return spriteCache.contains(*key) ? spriteCache.at(*key) : CacheSprite(assetId);
}

AssetManager::Sprites AssetManager::LoadSpriteCollection(const std::string& resourcesPath, const std::string& suffix) {
    const std::string key = Utils::ToAssetPath(resourcesPath, suffix);
    return spriteCache.contains(key) ? spriteCache.at(key) : CacheSprite(resourcesPath, suffix);
}

// Loads anew even when the collection is cached, and replaces the entry. Callers that hold the
// former collection keep it through their shared pointer. A failure is not remembered, so the next
// request tries again.
AssetManager::Sprites AssetManager::CacheSprite(int assetId) {
    const auto key = AssetInfo::GetAssetPath(assetId);
    if (!key) return nullptr;
    const auto sprites = LoadAllAsset<Engine::Sprite>(assetId);
    if (!sprites.empty()) return spriteCache[*key] = std::make_shared<SpriteCollection>(sprites);
    Logger::LogErrorFormat("该资源没有Sprite！assetId={0}", assetId);
    return nullptr;
}

AssetManager::Sprites AssetManager::CacheSprite(const std::string& resourcesPath, const std::string& suffix) {
    const std::string key = Utils::ToAssetPath(resourcesPath, suffix);
    const auto sprites = LoadAllAsset<Engine::Sprite>(resourcesPath, suffix);
    if (!sprites.empty()) return spriteCache[key] = std::make_shared<SpriteCollection>(sprites);
    Logger::LogErrorFormat("该资源没有Sprite！resourcesPath={0}", Engine::EscapeControls(resourcesPath));
    return nullptr;
}

std::optional<Engine::Bytes> AssetManager::LoadBytes(const std::string& path) {
    if (path.empty()) return std::nullopt;
    const auto read = [&] {
        // The size limit holds only for data paths, which are redirected to the download root.
        // Other paths are read as they stand.
        return IsDataPath(path) ? Engine::ReadFile(GetActualDataPath(path), MaxInstalledBytes) : Engine::ReadFile(path);
    };
    if (auto bytes = read()) {
        return GameSetting::encrypt ? EncryptTool::Decrypt(*bytes, "") : bytes;
    }
    // No file could be read, so the path is split at the dot into a resources path and a suffix,
    // with backslashes turned into slashes. What comes from here is not deciphered in this method.
    return LoadTextBytes(Engine::ReplaceAll(StringUtil::GetPrefix(path, "."), "\\", "/"),
                         StringUtil::GetSuffix(path, "."));
}

bool AssetManager::IsInstalled(std::string_view path) {
    return IsDataPath(path) && std::filesystem::is_regular_file(GetActualDataPath(path));
}

// The first level of the path decides, in any letter case. A path without a slash is never a data
// path.
bool AssetManager::IsDataPath(std::string_view path) {
    const auto slash = path.find('/');
    return slash != path.npos && Engine::EqualsIgnoreCase(path.substr(0, slash), AssetPathDefine::dataFolderName);
}

// Expects a path that IsDataPath accepts. It cuts off the folder name but keeps the slash after
// it, and joins the rest as plain text: joined as a path, a rest such as "/a/b" would count as
// absolute and could replace the root.
Engine::Path AssetManager::GetActualDataPath(std::string_view path) {
    return AssetPathDefine::externalDataPath().string().append(path.substr(AssetPathDefine::dataFolderName.size()));
}

ObjectRef AssetManager::Instantiate(ObjectRef original, bool getFromPool) {
    return Instantiate(original, Origin, Engine::NoRotation, getFromPool);
}

ObjectRef AssetManager::Instantiate(ObjectRef original, Vec3 position, Quat rotation, bool getFromPool) {
    if (!original) return {};
    if (getFromPool) {
        // The pool is searched by the original's name. A parked object is returned right away; the
        // steps below are for new instances.
        if (auto pooled = TakeFromPool(original->name, position, rotation)) return pooled;
    }
    const auto instance = Engine::Instantiate(*original, position, rotation);
    poolManager.AddToTemplateMap(instance, original);
    poolManager.CallRecycleInterface(*instance, true);
    return instance;
}

ObjectRef AssetManager::LoadAssetAndInstantiate(int assetId, bool getFromPool) {
    return LoadAssetAndInstantiate(assetId, Origin, Engine::NoRotation, getFromPool);
}

// A pooled object is found by the asset's name alone, so a hit saves loading the asset. After a
// miss, Instantiate is called without getFromPool, and the pool is not searched twice.
ObjectRef AssetManager::LoadAssetAndInstantiate(int assetId, Vec3 position, Quat rotation, bool getFromPool) {
    if (getFromPool) {
        const auto info = AssetInfo::GetAssetInfo(assetId);
        if (!info) return {};
        if (auto pooled = TakeFromPool(info->assetName, position, rotation)) return pooled;
    }
    return Instantiate(RootOf(LoadAsset<Engine::Template>(assetId)), position, rotation);
}

ObjectRef AssetManager::TakeFromPool(const std::string& name, Vec3 position, Quat rotation) {
    const auto pooled = poolManager.GetFromPool(name);
    // A parked object still has the pose of its last use, so both parts are overwritten.
    if (pooled) {
        pooled->Node().SetPosition(position);
        pooled->Node().SetRotation(rotation);
    }
    return pooled;
}

// Bypasses the pool; RecycleSceneObject is the way to keep an object for reuse.
void AssetManager::DestroySceneObject(ObjectRef go) {
    if (!go) return;
    go->SetActive(false);
    go->Destroy();
}

void AssetManager::CacheObject(int assetId, int cacheNum) {
    if (cacheNum <= 0) return Logger::LogError("");
    const AssetPtr asset = LoadAsset(assetId);
    // Each instance is made without asking the pool. Otherwise, the second round could take back
    // the object the first has just parked, and a cacheNum of 3 would leave one object instead of
    // three.
    for (int i = 0; i < cacheNum; ++i) RecycleSceneObject(Instantiate(RootOf(asset)));
}

void AssetManager::CacheObjectList(std::span<const int> list, int cacheNum) {
    for (const int assetId : list) CacheObject(assetId, cacheNum);
}

// A bad id or a cached asset is answered with isOld false, without asking func. The cached asset
// is passed on whatever its type.
void AssetManager::LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func) {
    if (!CheckId(assetId)) return Utils::OnCallBack(callBack, AssetPtr(), false);
    if (const AssetPtr cached = GetAssetFromCache(assetId)) return Utils::OnCallBack(callBack, cached, false);
    if (!EnableAssetBundle) return LoadAssetAsyncFromResourcesAndAssetDatabase(assetId, callBack, func);
    // The lambda copies callBack and func because the answer may come after this call has
    // returned. If the bundles have nothing, the request moves on to the resources.
    assetBundleManager.LoadAssetAsync(assetId, false, [=, this](const AssetPtr& asset) {
        if (!asset) return LoadAssetAsyncFromResourcesAndAssetDatabase(assetId, callBack, func);
        // Cached before the callback runs, so the asset is kept for the next request even if this
        // requester has gone stale.
        PutAssetToCache(assetId, asset);
        Utils::OnCallBack(callBack, asset, func);
    });
}

void AssetManager::LoadAssetAsyncFromResourcesAndAssetDatabase(int assetId, ObjectCallback callBack,
                                                               IsObjectOldFunc func) {
    resourceManager.LoadAssetAsync(assetId, [=, this](const AssetPtr& asset, bool) {
        PutAssetToCache(assetId, asset);
        Utils::OnCallBack(callBack, asset, func);
    });
}

void AssetManager::LoadAssetAsyncAndInstantiate(int assetId, SceneObjectCallback callBack, IsObjectOldFunc func,
                                                bool getFromPool) {
    LoadAssetAsyncAndInstantiate(assetId, Origin, Engine::NoRotation, callBack, func, getFromPool);
}

void AssetManager::LoadAssetAsyncAndInstantiate(int assetId, Vec3 position, Quat rotation, SceneObjectCallback callBack,
                                                IsObjectOldFunc func, bool getFromPool) {
    if (getFromPool) {
        const auto info = AssetInfo::GetAssetInfo(assetId);
        const auto pooled = info ? TakeFromPool(info->assetName, position, rotation) : ObjectRef();
        // Both cases end here: an unknown id delivers an empty reference, a hit delivers the
        // pooled object.
        if (!info || pooled) return Utils::OnCallBack(callBack, pooled, false);
    }
    const auto deliver = [=, this](const AssetPtr& asset, bool isOld) {
        Utils::OnCallBack(callBack, isOld ? RootOf(asset) : Instantiate(RootOf(asset), position, rotation), isOld);
    };
    LoadAssetAsync(assetId, deliver, func);
}

void AssetManager::LoadSceneBundle(const std::string& sceneName) {
    if (EnableAssetBundle) assetBundleManager.LoadSceneBundle(sceneName);
}

void AssetManager::LoadSceneBundleAsync(const std::string& sceneName, Engine::Action callBack) {
    if (EnableAssetBundle) return assetBundleManager.LoadSceneBundleAsync(sceneName, callBack);
    // Without bundles there is nothing to wait for, so the callback runs before this method
    // returns.
    if (callBack) callBack();
}

void AssetManager::DoExitScene() {
    // The caches and the pool are emptied before the two managers do their own exit work, so they
    // no longer hold on to assets at that point.
    idCache.clear();
    spriteCache.clear();
    poolManager.DoDestroy();
    if (EnableAssetBundle) assetBundleManager.DoExitScene();
    resourceManager.DoExitScene();
}

// Leaves idCache and spriteCache as they are; DoExitScene is what empties those.
void AssetManager::UnloadUnusedAssets() {
    Engine::Bundle::ReleaseUnused();
    Engine::Resources::UnloadUnused();
}

void AssetManager::ActivateVariants(std::span<const std::string> variants) {
    if (EnableAssetBundle) assetBundleManager.ActivateVariants(variants);
}

// Makes no check of the type. FindAsset applies its own test to the result.
AssetPtr AssetManager::GetAssetFromCache(int assetId) {
    const auto found = idCache.find(assetId);
    if (found == idCache.end()) return nullptr;
    found->second.Use();
    return found->second.asset;
}

void AssetManager::PutAssetToCache(int assetId, AssetPtr asset) {
    // A null is dropped, so a failed load neither erases an earlier entry nor blocks a later
    // attempt.
    if (asset) idCache.insert_or_assign(assetId, CacheInfo(std::move(asset), assetId));
}

}  // namespace Corvane
