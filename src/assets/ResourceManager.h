// Loads from the built-in resources, which stand in for whatever no bundle has. Main thread only.
#pragma once

#include <deque>

#include "assets/AssetInfo.h"
#include "assets/IAssetLoader.h"
#include "engine/scene/Routine.h"
#include "framework/core/Singleton.h"

namespace Corvane {

class ResourceManager : public Singleton<ResourceManager>, public IAssetLoader, public TypedLoads<ResourceManager> {
public:
    static constexpr int MAX_ASYNC_LOADING_COUNT = 2;

    void Init() {}
    // Drops the queued requests unanswered. Those that are running still deliver.
    void DoExitScene();

    AssetPtr FindAsset(int assetId, Engine::AssetTest fits) override;
    AssetPtr FindAsset(const std::string& resourcesPath, Engine::AssetTest fits);
    Engine::AssetList FindAllAssets(int assetId, Engine::AssetTest fits) override;
    Engine::AssetList FindAllAssets(const std::string& resourcesPath, Engine::AssetTest fits);
    std::optional<Engine::Bytes> LoadFileData(const std::string& resourcesPath) override;

    // Waits its turn while MAX_ASYNC_LOADING_COUNT loads are running.
    void LoadAssetAsync(int assetId, ObjectCallback callBack, IsObjectOldFunc func = {});
    void StartLoadAsync(const std::string& resourcesPath, ObjectCallback callBack, IsObjectOldFunc func);
    static Engine::Routine LoadAssetRoutine(std::string path, ObjectCallback callBack, IsObjectOldFunc func);
    void OnLoadFinishAndCheckNext();

private:
    struct AssetLoaderTask {
        AssetInfo::Record info;
        ObjectCallback callBack;
        IsObjectOldFunc func;
    };

    std::deque<AssetLoaderTask> queue;
    int running = 0;
};

}  // namespace Corvane
