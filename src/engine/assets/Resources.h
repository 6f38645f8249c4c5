// The built-in resources: the assets in the package's resources/ folder, by path without extension ("Kit/Coin"). One
// picture is both a Texture and a Sprite; with T = Asset, any kind will do. Main thread only.
#pragma once

#include "engine/assets/Asset.h"
#include "engine/scene/Routine.h"

namespace Engine {

// A load that is done in the next frame.
class ResourceRequest : public AsyncOperation {
public:
    explicit ResourceRequest(std::function<std::shared_ptr<Asset>()> load) : load(std::move(load)) {}

    bool IsDone() const override { return !load; }
    // Finishes the load first when it is not done. Null when there is no such asset.
    std::shared_ptr<Asset> Result();

    // A request that runs `load` at the start of the next frame.
    static std::shared_ptr<ResourceRequest> Start(std::function<std::shared_ptr<Asset>()> load);

private:
    std::function<std::shared_ptr<Asset>()> load;
    std::shared_ptr<Asset> asset;
};

namespace Resources {

// The forms that the typed ones below are made of. Find is an AssetFinder.
std::shared_ptr<Asset> Find(std::string_view path, AssetTest fits);
AssetList FindAll(std::string_view path, AssetTest fits);

// Null, silently, when there is no T at that path; a damaged file also logs an error.
template <class T = Asset>
std::shared_ptr<T> Load(std::string_view path) {
    return AssetAs<T>(Find(path, &IsAssetOf<T>));
}

// Every T of that picture, or in and below that folder, in order of their paths.
template <class T = Asset>
std::vector<std::shared_ptr<T>> LoadAll(std::string_view path) {
    std::vector<std::shared_ptr<T>> all;
    for (const auto& asset : FindAll(path, &IsAssetOf<T>)) all.push_back(AssetAs<T>(asset));
    return all;
}

template <class T = Asset>
std::shared_ptr<ResourceRequest> LoadAsync(std::string_view path) {
    return ResourceRequest::Start([path = std::string(path)] { return Find(path, &IsAssetOf<T>); });
}

// Frees the loaded assets that nobody holds any more.
void UnloadUnused();

// For the host: offers the package's scenes to Scenes, with their build indexes. Throws ContentError when the package
// has no list of them.
void OfferScenes();

}  // namespace Resources
}  // namespace Engine
