/*
 * Converts between world units and screen points. The viewport's pixels give a scale, and the
 * scale with the object's position gives the view that both directions use. It is worked out anew
 * at each call, so a resized screen counts at once. Enabled cameras stand in a roster, which the
 * search for the main one goes through.
 */
#include "engine/render/Camera.h"

#include "engine/Screen.h"
#include "engine/scene/Roster.h"

namespace Engine {

Ref<Camera> Camera::Main() {
    for (Camera* camera : Roster<Camera>::Members()) {
        if (!camera->IsDoomed() && camera->Owner().tag == "MainCamera") return camera;
    }
    return {};
}

// Rounds the corners and not the size, so viewports that meet at 0.5 share an edge: a width of 451
// splits at 226 into 226 and 225. At least one pixel remains, which keeps Aspect from dividing by
// zero.
Rect Camera::PixelRect() const {
    const Vec2 screen(Screen::width, Screen::height);
    const Vec2 corner = glm::round(viewport.Min() * screen);
    const Vec2 size = glm::max(glm::round(viewport.Max() * screen) - corner, Vec2(1));
    return {corner.x, corner.y, size.x, size.y};
}

float Camera::Aspect() const {
    const Rect pixels = PixelRect();
    return pixels.width / pixels.height;
}

// On 450x800 with a minHalfWidth of 5, the half height grows from 6.67 to 5 / 0.5625 = 8.89, which
// gives 45 pixels a unit.
float Camera::PixelsPerUnit() const {
    return PixelRect().height * 0.5f / std::max(halfHeight, minHalfWidth / Aspect());
}

Affine Camera::View() const {
    const double scale = PixelsPerUnit();
    return Affine::Scaling(scale, glm::dvec2(PixelRect().Center()) - glm::dvec2(Node().Position()) * scale);
}

Vec3 Camera::WorldToScreen(Vec3 world) const { return {View()(world), world.z - Node().Position().z}; }

Vec3 Camera::ScreenToWorld(Vec3 screen) const { return {View().Undo(screen), screen.z + Node().Position().z}; }

void Camera::Describe(Fields& fields) {
    fields("halfHeight", halfHeight)("minHalfWidth", minHalfWidth)("viewport", viewport)("depth", depth);
    fields("cullingMask", cullingMask)("clears", clears)("clearColor", clearColor);
    fields("nearPlane", nearPlane)("farPlane", farPlane)("fieldOfView", fieldOfView);
}

void Camera::OnEnable() { Roster<Camera>::Join(*this); }
void Camera::OnDisable() { Roster<Camera>::Leave(*this); }

Vec2 ScreenToLocal(const Transform& node, Vec2 screenPoint, const Camera* camera) {
    return node.PointToLocal({camera ? camera->View().Undo(screenPoint) : screenPoint, node.Position().z});
}

Vec2 LocalToScreen(const Transform& node, Vec2 localPoint, const Camera* camera) {
    const Vec3 world = node.PointToWorld({localPoint, 0});
    return camera ? camera->WorldToScreen(world) : world;
}

}  // namespace Engine
