#include "framework/math/DIReda_Math.h"

#include <climits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Format.h"
#include "engine/render/ParticleRenderer.h"
#include "framework/util/LayerDefine.h"

namespace DIReda_Math {

using namespace Engine;
namespace LayerDefine = Corvane::LayerDefine;

Vec3 RotateY(Vec3 v, float angle) {
    const float sin = std::sin(angle);
    const float cos = std::cos(angle);
    return {cos * v.x + sin * v.z, v.y, cos * v.z - sin * v.x};
}

int RoundToInt(double x) { return static_cast<int>(std::fmin(std::fmax(x + std::copysign(0.5, x), INT_MIN), INT_MAX)); }

std::string ToString2(Vec3 a) { return Format("({0},{1},{2})", a.x, a.y, a.z); }

bool isMirror(const Mat4& m) { return glm::dot(glm::cross(Vec3(m[0]), Vec3(m[1])), Vec3(m[2])) < 0; }

Ref<Renderer> GetRendererInChildren(SceneObject& go) { return go.GetComponentInChildren<Renderer>(Include::Inactive); }

Ref<MeshRenderer> GetMeshRenderPartInChildren(SceneObject& go) {
    return go.GetComponentInChildren<MeshRenderer>(Include::Inactive);
}

Ref<SkinnedMeshRenderer> GetSkinnedMeshRenderPartInChildren(SceneObject& go) {
    return go.GetComponentInChildren<SkinnedMeshRenderer>(Include::Inactive);
}

void SetLayerRecursively(SceneObject& go, int layer, bool bFileSkillIndicator) {
    SetLayerRecursively(go, layer, layer, bFileSkillIndicator);
}

void SetLayerRecursively(SceneObject& go, int layer, int layerParticles, bool bFileSkillIndicator) {
    if (bFileSkillIndicator && go.tag == "SCI") return;
    go.layer = go.TryGet<ParticleRenderer>() ? layerParticles : layer;
    for (int i = 0; i < go.ChildCount(); ++i)
        SetLayerRecursively(go.Child(i), layer, layerParticles, bFileSkillIndicator);
}

void SetLayer(SceneObject& go, int layer, bool bFileSkillIndicator) {
    SetLayerRecursively(go, layer, bFileSkillIndicator);
}

void SetLayer(SceneObject& go, int layer, int layerParticles, bool bFileSkillIndicator) {
    SetLayerRecursively(go, layer, layerParticles, bFileSkillIndicator);
}

void SetLayer(SceneObject& go, std::string_view layerName, bool bFileSkillIndicator) {
    SetLayer(go, layerName, layerName, bFileSkillIndicator);
}

void SetLayer(SceneObject& go, std::string_view layerName, std::string_view layerNameParticles,
              bool bFileSkillIndicator) {
    SetLayer(go, LayerDefine::ByName(layerName), LayerDefine::ByName(layerNameParticles), bFileSkillIndicator);
}

bool IsSceneObjHidden(const SceneObject& go) { return go.layer == LayerDefine::ByName("Hide"); }

void SetSceneObjVisible(SceneObject& go, bool bVisible) {
    if (bVisible != IsSceneObjHidden(go)) return;
    bVisible ? SetLayer(go, "Actor", "Particles", true) : SetLayer(go, "Hide", true);
}

void SetPerspectiveOffCenter(Camera& camera, float left, float right, float bottom, float top, float near, float far) {
    camera.projection = glm::frustumRH_NO(left, right, bottom, top, near, far);
}

void SetOffsetX(Camera& camera, float offsetX) {
    const float height = 2 * camera.nearPlane * std::tan(glm::radians(camera.fieldOfView) / 2);
    const float width = height * camera.Aspect();
    const float right = (width - std::clamp(offsetX, -1.0f, 1.0f) * width) / 2;
    SetPerspectiveOffCenter(camera, right - width, right, -height / 2, height / 2, camera.nearPlane, camera.farPlane);
}

}  // namespace DIReda_Math
