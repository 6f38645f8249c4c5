// Vector shorthands, layer and visibility switches over a tree of scene objects, and off-centre projections.
#pragma once

#include <string>
#include <string_view>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace DIReda_Math {

using Engine::Lerp;
using Engine::SceneObject;
using Engine::Vec2;
using Engine::Vec3;
using Engine::Vec4;

inline Vec3 toVec3(Vec4 a) { return Vec3(a); }
inline Vec4 toVec4(Vec3 v, float a) { return {v, a}; }
inline Vec2 xz(Vec3 a) { return {a.x, a.z}; }

inline float Dot3(Vec3 a, Vec3 b) { return glm::dot(a, b); }
inline float Dot3(Vec3 a, Vec4 b) { return glm::dot(a, toVec3(b)); }
inline float DotXZ(Vec3 a, Vec3 b) { return glm::dot(xz(a), xz(b)); }
inline float XZSqrMagnitude(Vec3 a, Vec3 b) { return DotXZ(a - b, a - b); }
template <class Vector>
Vector Mul(const Vector& a, const Vector& b, float f = 1) {
    return a * b * f;
}
// The angle is in radians.
Vec3 RotateY(Vec3 v, float angle);
// Halves go away from zero, and what lies beyond an int stops at its limit.
int RoundToInt(double x);
inline double Round(double x) { return RoundToInt(x); }
std::string ToString2(Vec3 a);
bool isMirror(const Engine::Mat4& m);

// On the object itself, or the first one found below it, active or not.
Engine::Ref<Engine::Renderer> GetRendererInChildren(SceneObject& go);
Engine::Ref<Engine::MeshRenderer> GetMeshRenderPartInChildren(SceneObject& go);
Engine::Ref<Engine::SkinnedMeshRenderer> GetSkinnedMeshRenderPartInChildren(SceneObject& go);

// All of these reach the whole tree. With `bFileSkillIndicator`, branches tagged "SCI" keep their layers. Objects
// that carry particles get `layerParticles`.
void SetLayerRecursively(SceneObject& go, int layer, bool bFileSkillIndicator);
void SetLayerRecursively(SceneObject& go, int layer, int layerParticles, bool bFileSkillIndicator);
void SetLayer(SceneObject& go, int layer, bool bFileSkillIndicator);
void SetLayer(SceneObject& go, int layer, int layerParticles, bool bFileSkillIndicator);
// An unknown name throws std::invalid_argument.
void SetLayer(SceneObject& go, std::string_view layerName, bool bFileSkillIndicator);
void SetLayer(SceneObject& go, std::string_view layerName, std::string_view layerNameParticles,
              bool bFileSkillIndicator);

// Hidden means on the layer "Hide", which a camera has to leave out of its culling mask.
bool IsSceneObjHidden(const SceneObject& go);
void SetSceneObjVisible(SceneObject& go, bool bVisible);
inline void SetVisibleSameAs(SceneObject& go, const SceneObject& tarGo) {
    SetSceneObjVisible(go, !IsSceneObjHidden(tarGo));
}

void SetPerspectiveOffCenter(Engine::Camera& camera, float left, float right, float bottom, float top, float near,
                             float far);
// Shifts the view sideways, by half its width at -1 and at 1.
void SetOffsetX(Engine::Camera& camera, float offsetX);

}  // namespace DIReda_Math
