/*
 * Walks a tree of scene objects depth first and sets the layer of each object it reaches. The
 * overloads all end in the recursive function with two layer numbers, and those taking names turn
 * them into numbers first.
 */
#include "ui/UIExt.h"

#include "engine/render/ParticleRenderer.h"
#include "framework/util/LayerDefine.h"

using namespace Engine;

namespace {

// A linear search by exact name. An unknown name throws while the arguments are still being worked
// out, so no object has been changed by then.
int LayerNamed(std::string_view name) {
    for (const auto& layer : EnumMembers<Corvane::LayerDefine::Layer>()) {
        if (layer.name == name) return layer.value;
    }
    throw std::invalid_argument("there is no layer named " + std::string(name));
}

}  // namespace

namespace UIExt {

void SetLayerRecursively(SceneObject& object, int layer, int layerParticles, bool skipSkillIndicators) {
    // Returning before the loop is what leaves the children out too.
    if (skipSkillIndicators && object.tag == "SCI") return;
    // Decided for each object by itself: a plain child of a particle object still gets the
    // ordinary layer.
    object.layer = object.TryGet<ParticleRenderer>() ? layerParticles : layer;
    for (int i = 0; i < object.ChildCount(); ++i) {
        SetLayerRecursively(object.Child(i), layer, layerParticles, skipSkillIndicators);
    }
}

void SetLayerRecursively(SceneObject& object, int layer, bool skipSkillIndicators) {
    SetLayerRecursively(object, layer, layer, skipSkillIndicators);
}

void SetLayer(SceneObject& object, int layer, bool skipSkillIndicators) {
    SetLayerRecursively(object, layer, skipSkillIndicators);
}

void SetLayer(SceneObject& object, int layer, int layerParticles, bool skipSkillIndicators) {
    SetLayerRecursively(object, layer, layerParticles, skipSkillIndicators);
}

void SetLayer(SceneObject& object, std::string_view layerName, bool skipSkillIndicators) {
    SetLayer(object, LayerNamed(layerName), skipSkillIndicators);
}

void SetLayer(SceneObject& object, std::string_view layerName, std::string_view layerNameParticles,
              bool skipSkillIndicators) {
    SetLayer(object, LayerNamed(layerName), LayerNamed(layerNameParticles), skipSkillIndicators);
}

}  // namespace UIExt
