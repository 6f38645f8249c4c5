/*
 * Spawns effects, fresh or from a ring per asset id, and keeps a separate list of the timed ones.
 * InstantiateVFX gets an instance through GetVFX, places it and records its life. DoUpdate counts
 * the lives down, then destroys a fresh instance or hides one that a ring holds. The timer record
 * of a hidden ring instance stays in the list, and a later timed spawn sets its life again.
 */
#include "assets/VFXManager.h"

#include <algorithm>

#include "assets/AssetManager.h"

namespace {

Corvane::AssetManager& Assets() { return Corvane::AssetManager::Instance(); }

bool Exists(const VFXManager::Effect& effect) { return effect && !effect->IsDoomed(); }

}  // namespace

VFXManager::Effect VFXManager::InstantiateVFX(Engine::Vec3 position, Engine::Quat rotation,
                                              Engine::Ref<Engine::SceneObject> parent, int assetId, float scale,
                                              int limitNum, float lifeTime, bool ignoreIfExist) {
    const Effect effect = assetId > 0 ? GetVFX(assetId, limitNum) : Effect();
    if (!effect) return {};

    if (Timed* timed = FindTimed(effect); timed && timed->life > 0 && MaxNum(assetId) == 1) {
        // With 300 ms left, a request for 500 gives 500; with 800 left, it stays 800.
        if (!ignoreIfExist) timed->life = std::max(timed->life, lifeTime);
        // ForceDestroyVFX may have hidden it while its timer was still running.
        effect->SetActive(true);
        return effect;
    }

    effect->SetActive(false);  // Off and on again restarts its animations.
    effect->Node().SetPosition(position);
    effect->Node().SetRotation(rotation);
    effect->SetActive(true);
    effect->SetParent(parent, Engine::Keep::WorldPlacement);
    // Set after the parenting, so that keeping the world placement does not alter it.
    effect->Node().localScale = Engine::Vec3(scale);

    if (lifeTime > 0) {
        // One record per effect: an instance that comes round again gets its old timer reset, not
        // a second one.
        if (!FindTimed(effect)) m_autoDestroyVfxs.push_back({effect, assetId, 0});
        FindTimed(effect)->life = lifeTime;
    }
    return effect;
}

VFXManager::Effect VFXManager::GetVFX(int assetId, int limitNum) {
    if (limitNum <= 0) return Assets().LoadAssetAndInstantiate(assetId);
    // A new id starts at 0 here, so its first limit counts as given, even below defaultMaxNum.
    // Limits of 3 and then 2 leave 3.
    maxNumPerType[assetId] = std::max(maxNumPerType[assetId], limitNum);
    return GetFromPool(assetId);
}

VFXManager::Effect VFXManager::GetFromPool(int assetId) {
    Ring& ring = m_vfxPools[assetId];
    while (std::ssize(ring.instances) >= MaxNum(assetId)) {
        // MaxNum is at least 1, since GetVFX stores only positive limits, so the ring is not empty
        // here. The index may lie past the end after an erase and has to be wrapped.
        ring.index %= ring.instances.size();
        if (const Effect effect = ring.instances[ring.index]; Exists(effect)) {
            ring.index = (ring.index + 1) % MaxNum(assetId);
            return effect;
        }
        // Dropping a dead instance can take the ring below its limit, which ends the loop and
        // makes room for a new one.
        ring.instances.erase(ring.instances.begin() + ring.index);
    }
    const Effect effect = Assets().LoadAssetAndInstantiate(assetId);
    // A failed load takes no place in the ring.
    if (effect) {
        ring.index = ring.instances.size();
        ring.instances.push_back(effect);
    }
    return effect;
}

int VFXManager::MaxNum(int assetID) const {
    return maxNumPerType.contains(assetID) ? maxNumPerType.at(assetID) : defaultMaxNum;
}

void VFXManager::ForceDestroyVFX(Effect effect) {
    if (effect && FindTimed(effect)) return effect->SetActive(false);
    Assets().DestroySceneObject(effect);
}

void VFXManager::DoUpdate(float deltaMilliseconds) {
    std::erase_if(m_autoDestroyVfxs, [](const Timed& timed) { return !timed.effect; });
    // Switching an effect off runs its behaviours, which may spawn or clear effects.
    for (std::size_t i = m_autoDestroyVfxs.size(); i-- > 0;) {
        // The list may have shrunk since the loop began, so the index is tested again. A life at
        // or below 0 belongs to a ring instance that has already ended.
        if (i >= m_autoDestroyVfxs.size() || m_autoDestroyVfxs[i].life <= 0) continue;
        m_autoDestroyVfxs[i].life -= deltaMilliseconds;
        // A copy, because the calls below may change the list and leave a reference dangling.
        const Timed timed = m_autoDestroyVfxs[i];
        if (timed.life > 0) continue;
        if (!IsInRing(timed)) {
            m_autoDestroyVfxs.erase(m_autoDestroyVfxs.begin() + i);
            Assets().DestroySceneObject(timed.effect);
        } else if (Exists(timed.effect)) {
            // Detached, so that the waiting instance no longer depends on its last requester's
            // parent.
            timed.effect->SetParent({}, Engine::Keep::WorldPlacement);
            timed.effect->SetActive(false);
        }
    }
}

void VFXManager::DoDestory() {
    maxNumPerType.clear();
    // Both containers are emptied before the destroying starts, so effects spawned or cleared
    // meanwhile cannot disturb these loops.
    for (const auto& [assetId, ring] : std::exchange(m_vfxPools, {})) {
        for (const Effect& effect : ring.instances) Assets().DestroySceneObject(effect);
    }
    for (const Timed& timed : std::exchange(m_autoDestroyVfxs, {})) Assets().DestroySceneObject(timed.effect);
}

VFXManager::Timed* VFXManager::FindTimed(const Effect& effect) {
    const auto found = std::ranges::find(m_autoDestroyVfxs, effect, &Timed::effect);
    return found == m_autoDestroyVfxs.end() ? nullptr : &*found;
}

// Compares the instance and not just the id, because fresh and pooled effects can share an asset
// id.
bool VFXManager::IsInRing(const Timed& timed) const {
    const auto ring = m_vfxPools.find(timed.assetId);
    return ring != m_vfxPools.end() && std::ranges::count(ring->second.instances, timed.effect) > 0;
}
