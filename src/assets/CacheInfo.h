// A cached asset and when it was last used.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/Asset.h"

namespace Corvane {

struct CacheInfo {
    CacheInfo(std::shared_ptr<Engine::Asset> asset, int assetId) : asset(std::move(asset)), assetId(assetId) { Use(); }

    std::shared_ptr<Engine::Asset> asset;
    int assetId;
    float useTime = 0;  // Game time.

    void Use();

    // The least recently used, and the first of equals. Null for an empty list.
    static const CacheInfo* GetFreeCache(const std::vector<CacheInfo>& list);
    static bool RemoveFreeCache(std::vector<CacheInfo>& list);
};

}  // namespace Corvane
