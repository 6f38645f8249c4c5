/*
 * Switches the owners of particle renderers in a tree; inactive ones are searched too, or an
 * effect switched off could not be found to switch it on.
 */
#include "framework/util/SceneBehaviourExtendtions.h"

#include "engine/render/ParticleRenderer.h"

void SceneBehaviourExtendtions::SetAllParticleActive(Engine::SceneObject& go, bool active) {
    for (const auto& particles : go.GetComponentsInChildren<Engine::ParticleRenderer>(Engine::Include::Inactive)) {
        particles->Owner().SetActive(active);
    }
}
