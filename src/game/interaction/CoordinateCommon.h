// Picks objects of the world at a screen point, and converts between world, screen and interface coordinates.
#pragma once

#include <vector>

#include "engine/render/Collider.h"
#include "framework/core/Singleton.h"

namespace Conmmon {

class CoordinateCommon : public Corvane::Singleton<CoordinateCommon> {
public:
    // Through the farm camera.
    Engine::Vec3 WorldToScreenPos(Engine::Vec3 pos) const;
    Engine::Vec3 ScreenToWorld(Engine::Vec3 pos) const;

    // The nearest collider under a screen point, if any; and all of them, nearest first.
    Engine::Ref<Engine::Collider> CheckSprite(Engine::Vec2 pos) const;
    std::vector<Engine::Ref<Engine::Collider>> CheckSprites(Engine::Vec2 pos) const;
    // A point on each collider that a stroke from one screen point to another passes over in between, in the order it
    // meets them; those under its two ends are left out. A quick finger crosses several between two frames.
    std::vector<Engine::Vec2> StrokeCrossings(Engine::Vec2 from, Engine::Vec2 to) const;

    // A screen point in the front canvas's own space, whose origin is its centre.
    Engine::Vec2 UIPos(Engine::Vec2 pos) const;
    // The same for where an object of the world is seen.
    Engine::Vec2 UIPosOf(const Engine::Transform& node) const { return UIPos(WorldToScreenPos(node.Position())); }
};

}  // namespace Conmmon
