// Puts a whole tree of scene objects on an engine layer. With `skipSkillIndicators`, an object tagged "SCI" is left
// alone together with everything below it. An object with a particle system gets the particle layer.
#pragma once

#include <string_view>

#include "engine/scene/SceneObject.h"

namespace UIExt {

void SetLayerRecursively(Engine::SceneObject& object, int layer, bool skipSkillIndicators);
void SetLayerRecursively(Engine::SceneObject& object, int layer, int layerParticles, bool skipSkillIndicators);

void SetLayer(Engine::SceneObject& object, int layer, bool skipSkillIndicators);
void SetLayer(Engine::SceneObject& object, int layer, int layerParticles, bool skipSkillIndicators);
void SetLayer(Engine::SceneObject& object, std::string_view layerName, bool skipSkillIndicators);
void SetLayer(Engine::SceneObject& object, std::string_view layerName, std::string_view layerNameParticles,
              bool skipSkillIndicators);

}  // namespace UIExt
