// Flat shapes that tell which object of the world lies at a point. A collider's tag is that of its object.
#pragma once

#include <vector>

#include "engine/scene/Behaviour.h"

namespace Engine {

class Collider : public Behaviour {
public:
    // Point queries pass through the objects of this layer.
    static constexpr int IgnoredLayer = 2;

    // The enabled colliders at a point of the world: the nearest (lowest z) first, and of equally near ones the oldest.
    static std::vector<Ref<Collider>> AllAt(Vec2 point);
    // The first of them, or an empty Ref.
    static Ref<Collider> At(Vec2 point);

    Vec2 offset{0};  // Of the shape, in the object's own space.

    bool Contains(Vec2 worldPoint) const;
    // The same for a point in the parent's space, and the parent's scale in the world.
    bool ContainsFromParent(Vec3 inParent, Vec3 parentScale) const;

    void Describe(Fields& fields) override { fields("offset", offset); }
    void OnEnable() override;
    void OnDisable() override;

protected:
    virtual bool ShapeContains(Vec2 point) const = 0;
};

class BoxCollider : public Collider {
public:
    Vec2 size{1};

    void Describe(Fields& fields) override;

protected:
    bool ShapeContains(Vec2 point) const override;
};

class CircleCollider : public Collider {
public:
    float radius = 0.5f;

    void Describe(Fields& fields) override;

protected:
    bool ShapeContains(Vec2 point) const override;
};

class PolygonCollider : public Collider {
public:
    std::vector<Vec2> points;

    void Describe(Fields& fields) override;

protected:
    bool ShapeContains(Vec2 point) const override;
};

}  // namespace Engine
