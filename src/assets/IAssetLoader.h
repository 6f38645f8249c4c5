// What the sources of assets have in common: loading by id, the typed forms of their loads, and the callbacks of the
// asynchronous ones.
#pragma once

#include <optional>

#include "engine/assets/Asset.h"
#include "engine/base/Delegate.h"
#include "framework/util/Utils.h"

namespace Corvane {

using AssetPtr = std::shared_ptr<Engine::Asset>;

// Receives the asset, or null after a failure, and whether the requester no longer wants it.
using ObjectCallback = Engine::Delegate<void(const AssetPtr& asset, bool isOld)>;
using SceneObjectCallback = Utils::LoadedCallback;
// The requester's answer to that, asked at delivery.
using IsObjectOldFunc = Engine::Delegate<bool()>;

namespace Utils {

inline void OnCallBack(const ObjectCallback& callBack, const AssetPtr& asset, bool isOld) {
    if (callBack) callBack(asset, isOld);
}
inline void OnCallBack(const ObjectCallback& callBack, const AssetPtr& asset, const IsObjectOldFunc& func) {
    if (callBack) callBack(asset, func && func());
}

}  // namespace Utils

class IAssetLoader {
public:
    virtual ~IAssetLoader() = default;

    virtual AssetPtr FindAsset(int assetId, Engine::AssetTest fits) = 0;
    virtual Engine::AssetList FindAllAssets(int assetId, Engine::AssetTest fits) = 0;
    virtual std::optional<Engine::Bytes> LoadFileData(const std::string& filePath) = 0;
};

// Gives a loader LoadAsset<T> and LoadAllAsset<T> for each of its FindAsset and FindAllAssets. Without T, any kind of
// asset will do.
template <class Loader>
class TypedLoads {
public:
    template <class T = Engine::Asset, class... Where>
    std::shared_ptr<T> LoadAsset(const Where&... where) {
        return Engine::AssetAs<T>(static_cast<Loader*>(this)->FindAsset(where..., &Engine::IsAssetOf<T>));
    }

    template <class T = Engine::Asset, class... Where>
    std::vector<std::shared_ptr<T>> LoadAllAsset(const Where&... where) {
        std::vector<std::shared_ptr<T>> all;
        for (const auto& asset : static_cast<Loader*>(this)->FindAllAssets(where..., &Engine::IsAssetOf<T>)) {
            all.push_back(Engine::AssetAs<T>(asset));
        }
        return all;
    }

protected:
    template <class... Where>
    std::optional<Engine::Bytes> LoadTextBytes(const Where&... where) {
        const auto text = LoadAsset<Engine::TextAsset>(where...);
        return text ? std::optional(text->bytes) : std::nullopt;
    }
};

}  // namespace Corvane
