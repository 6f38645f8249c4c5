// An orthographic view of the world, looking along +z. It follows its object's position, and neither turns nor scales.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/render/Affine.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class Camera : public Behaviour {
public:
    // The first enabled camera whose object has the tag "MainCamera".
    static Ref<Camera> Main();

    float halfHeight = 6.67f;   // Of the view, in world units.
    float minHalfWidth = 0;     // In a window too narrow for this, the view grows instead of cutting off the sides.
    Rect viewport{0, 0, 1, 1};  // In fractions of the screen.
    float depth = 0;            // Cameras of greater depth draw over the others.
    std::uint32_t cullingMask = ~0u;  // A bit for each layer whose renderers it draws.
    bool clears = true;               // Fills its viewport with `clearColor` first.
    Color clearColor = Black;

    // Settings of a view in depth. They are kept for the code that computes with them; flat drawing needs none.
    float nearPlane = 0.3f;
    float farPlane = 1000;
    float fieldOfView = 60;  // Vertical.
    std::optional<Mat4> projection;
    bool antiAliasing = true;
    bool highDynamicRange = true;
    bool occlusionCulling = true;

    // The viewport in screen points.
    Rect PixelRect() const;
    float Aspect() const;
    float PixelsPerUnit() const;

    // The z of a screen point is its distance in front of the camera.
    Vec3 WorldToScreen(Vec3 world) const;
    Vec3 ScreenToWorld(Vec3 screen) const;
    Affine View() const;

    void Describe(Fields& fields) override;
    void OnEnable() override;
    void OnDisable() override;
};

// Screen points in and out of an object's own space. Without a camera, as on an overlay canvas, the world is the
// screen.
Vec2 ScreenToLocal(const Transform& node, Vec2 screenPoint, const Camera* camera);
Vec2 LocalToScreen(const Transform& node, Vec2 localPoint, const Camera* camera);

}  // namespace Engine
