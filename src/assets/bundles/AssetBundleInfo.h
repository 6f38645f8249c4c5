// One bundle that the registry has opened.
#pragma once

#include "assets/IAssetLoader.h"
#include "engine/scene/Routine.h"

namespace Engine {
class Bundle;
}

namespace Corvane {

// Receives an asset, or null.
using AssetAction = Engine::Delegate<void(const AssetPtr&)>;

class AssetBundleInfo : public TypedLoads<AssetBundleInfo> {
public:
    enum class eAssetBundleState { State_Loaded, State_UnLoad };

    AssetBundleInfo(std::string name, std::shared_ptr<Engine::Bundle> handle)
        : BundleName(std::move(name)), Bundle(std::move(handle)) {}

    std::string BundleName;
    std::shared_ptr<Engine::Bundle> Bundle;  // Null once unloaded.
    eAssetBundleState State = eAssetBundleState::State_Loaded;
    int RefCount = 1;
    bool IsResident = false;  // Survives scene exits.

    AssetPtr FindAsset(const std::string& assetName, Engine::AssetTest fits) const;
    Engine::AssetList FindAllAssets(Engine::AssetTest fits) const;
    // The routine does not need this record to stay.
    Engine::Routine LoadAssetAsync(std::string assetName, AssetAction OnFinish) const;

    void SetResident() { IsResident = true; }
    // Assets that were loaded stay usable. False when it is unloaded already.
    bool UnLoadBundle();
};

}  // namespace Corvane
