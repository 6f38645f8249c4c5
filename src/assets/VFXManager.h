// Spawns visual effects by asset id, ends the timed ones, and reuses instances from a ring when a limit is given.
// Lives are milliseconds. Main thread only.
#pragma once

#include <unordered_map>
#include <vector>

#include "engine/scene/SceneObject.h"
#include "framework/core/Singleton.h"

class VFXManager : public Corvane::Singleton<VFXManager> {
public:
    using Effect = Engine::Ref<Engine::SceneObject>;

    // With `limitNum` at or below 0 the instance is a fresh one; with `lifeTime` at or below 0 the caller ends it. A
    // living effect in a ring of one stays where it is, and takes a longer life unless `ignoreIfExist` is set.
    Effect InstantiateVFX(Engine::Vec3 position, Engine::Quat rotation, Engine::Ref<Engine::SceneObject> parent,
                          int assetId, float scale = 1, int limitNum = -1, float lifeTime = 0,
                          bool ignoreIfExist = false);
    // A limit can make the asset's ring larger, but never smaller.
    Effect GetVFX(int assetId, int limitNum);
    Effect GetFromPool(int assetId);
    int MaxNum(int assetID) const;

    // A timed effect is hidden and left to its timer; any other is destroyed.
    void ForceDestroyVFX(Effect effect);
    void DoUpdate(float deltaMilliseconds);
    // Destroys the rings and the timed effects.
    void DoDestory();

private:
    static constexpr int defaultMaxNum = 5;

    struct Ring {
        std::vector<Effect> instances;
        std::size_t index = 0;
    };
    struct Timed {
        Effect effect;
        int assetId;
        float life;
    };

    Timed* FindTimed(const Effect& effect);
    bool IsInRing(const Timed& timed) const;

    std::unordered_map<int, Ring> m_vfxPools;
    std::unordered_map<int, int> maxNumPerType;
    std::vector<Timed> m_autoDestroyVfxs;
};
