/*
 * Finds the colliders under a point by testing the members of a roster, which colliders join when
 * enabled and leave when disabled. The point goes from the world into the parent's space, then
 * through the collider's own transform and offset, and ends in a ShapeContains that deals with
 * nothing but its flat shape. AllAt and At share one hit test and one ranking, so At gives the
 * element that AllAt would put first.
 */
#include "engine/render/Collider.h"

#include "engine/scene/Roster.h"

namespace Engine {
namespace {

// A point of the world asked of many colliders in turn. They are mostly siblings, such as the cells of a field, so the
// point is taken down to each parent once rather than once for every collider.
class Probe {
public:
    explicit Probe(Vec2 point) : world(point, 0) {}

    bool Hits(const Collider& collider) {
        // Contains makes neither of these checks; they belong to the queries over the roster.
        if (collider.IsDoomed() || collider.Owner().layer == Collider::IgnoredLayer) return false;
        const SceneObject* parent = collider.Owner().Parent();
        // A null parent is a real value here. Without `known`, a first collider at the root would
        // equal the initial `lastParent` and be tested against a point of zero.
        if (!known || parent != lastParent) {
            known = true;
            lastParent = parent;
            inParent = parent ? parent->Node().PointToLocal(world) : world;
            parentScale = parent ? parent->Node().WorldScale() : Vec3(1);
        }
        return collider.ContainsFromParent(inParent, parentScale);
    }

private:
    const Vec3 world;
    bool known = false;
    const SceneObject* lastParent = nullptr;
    Vec3 inParent{0};
    Vec3 parentScale{1};
};

// Pairs compare by z and turn to the id on a tie: (1, 9) comes before (2, 3), and (2, 3) before
// (2, 5).
auto Rank(const Collider& collider) { return std::pair(collider.Node().Position().z, collider.Id()); }

}  // namespace

std::vector<Ref<Collider>> Collider::AllAt(Vec2 point) {
    std::vector<Ref<Collider>> hits;
    Probe probe(point);
    for (Collider* collider : Roster<Collider>::Members()) {
        if (probe.Hits(*collider)) hits.emplace_back(collider);
    }
    std::ranges::sort(hits, {}, [](const Ref<Collider>& hit) { return Rank(*hit); });
    return hits;
}

Ref<Collider> Collider::At(Vec2 point) {
    Collider* first = nullptr;
    Probe probe(point);
    for (Collider* collider : Roster<Collider>::Members()) {
        if (probe.Hits(*collider) && (!first || Rank(*collider) < Rank(*first))) first = collider;
    }
    return first;
}

bool Collider::Contains(Vec2 worldPoint) const {
    const SceneObject* parent = Owner().Parent();
    return parent ? ContainsFromParent(parent->Node().PointToLocal({worldPoint, 0}), parent->Node().WorldScale())
                  : ContainsFromParent({worldPoint, 0}, Vec3(1));
}

bool Collider::ContainsFromParent(Vec3 inParent, Vec3 parentScale) const {
    const Vec3 scale = parentScale * Node().localScale;
    // A scale of zero leaves no area to hit, and testing it first keeps the point out of a
    // transform that cannot be undone. The offset is taken off last, in the object's own units:
    // with an offset of (2, 0), the local point (2.3, 0) reaches the shape as (0.3, 0).
    return scale.x != 0 && scale.y != 0 && ShapeContains(Vec2(Node().PointFromParent(inParent)) - offset);
}

void Collider::OnEnable() { Roster<Collider>::Join(*this); }
void Collider::OnDisable() { Roster<Collider>::Leave(*this); }

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

bool BoxCollider::ShapeContains(Vec2 point) const {
    // The edges count as inside: a size of 1 reaches from -0.5 to 0.5.
    return std::abs(point.x) <= size.x * 0.5f && std::abs(point.y) <= size.y * 0.5f;
}

void CircleCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("radius", radius);
}

bool CircleCollider::ShapeContains(Vec2 point) const { return length(point) <= radius; }

void PolygonCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("points", points);
}

// From inside, a ray to the right crosses the outline an odd number of times.
bool PolygonCollider::ShapeContains(Vec2 point) const {
    bool inside = false;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        // Where the outline passes through the ray's height at a corner, this counts one of the
        // two edges, not both. It also drops level edges, so the division below never has a zero
        // divisor.
        if ((a.y > point.y) == (b.y > point.y)) continue;
        // The edge from (0, 0) to (4, 2) meets height 1 at x = 2, so a point at x = 1 flips and
        // one at x = 3 does not.
        if (point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

}  // namespace Engine
