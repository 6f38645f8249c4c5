/*
 * Loads assets from one opened bundle, at once or by a routine, and closes it on request. Once it
 * is closed, the blocking lookups give null or an empty list.
 */
#include "assets/bundles/AssetBundleInfo.h"

#include "engine/assets/Bundle.h"
#include "framework/logging/Logger.h"

namespace Corvane {
namespace {

// Holds its own share of the bundle instead of reaching through the record. Without a bundle it
// still calls OnFinish, with null, so the requester is not left waiting.
Engine::Routine LoadFrom(std::shared_ptr<Engine::Bundle> bundle, std::string assetName, AssetAction OnFinish) {
    AssetPtr asset;
    if (bundle) {
        const auto request = bundle->LoadAsync(assetName);
        co_await request;
        asset = request->Result();
    } else {
        Logger::LogError("====Bundle===mull!!!!!!!!!!");
    }
    if (OnFinish) OnFinish(asset);
}

}  // namespace

AssetPtr AssetBundleInfo::FindAsset(const std::string& assetName, Engine::AssetTest fits) const {
    return Bundle ? Bundle->Load(assetName, fits) : nullptr;
}

Engine::AssetList AssetBundleInfo::FindAllAssets(Engine::AssetTest fits) const {
    return Bundle ? Bundle->LoadAll(fits) : Engine::AssetList();
}

Engine::Routine AssetBundleInfo::LoadAssetAsync(std::string assetName, AssetAction OnFinish) const {
    return LoadFrom(Bundle, std::move(assetName), std::move(OnFinish));
}

bool AssetBundleInfo::UnLoadBundle() {
    if (State == eAssetBundleState::State_UnLoad) return false;
    if (Bundle) {
        // The member is cleared before Close runs, so code reached from there already finds no
        // bundle.
        std::exchange(Bundle, nullptr)->Close();
        State = eAssetBundleState::State_UnLoad;
    }
    return true;
}

}  // namespace Corvane
