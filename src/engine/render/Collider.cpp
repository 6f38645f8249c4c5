#include "engine/render/Collider.h"

#include "engine/scene/Roster.h"

namespace Engine {
namespace {

bool IsHit(const Collider* collider, Vec2 point) {
    return !collider->IsDoomed() && collider->Owner().layer != Collider::IgnoredLayer && collider->Contains(point);
}

auto Rank(const Collider& collider) { return std::pair(collider.Node().Position().z, collider.Id()); }

}  // namespace

std::vector<Ref<Collider>> Collider::AllAt(Vec2 point) {
    std::vector<Ref<Collider>> hits;
    for (Collider* collider : Roster<Collider>::Members()) {
        if (IsHit(collider, point)) hits.emplace_back(collider);
    }
    std::ranges::sort(hits, {}, [](const Ref<Collider>& hit) { return Rank(*hit); });
    return hits;
}

Ref<Collider> Collider::At(Vec2 point) {
    Collider* first = nullptr;
    for (Collider* collider : Roster<Collider>::Members()) {
        if (IsHit(collider, point) && (!first || Rank(*collider) < Rank(*first))) first = collider;
    }
    return first;
}

bool Collider::Contains(Vec2 worldPoint) const {
    const Vec3 scale = Node().WorldScale();
    return scale.x != 0 && scale.y != 0 && ShapeContains(Vec2(Node().PointToLocal({worldPoint, 0})) - offset);
}

void Collider::OnEnable() { Roster<Collider>::Join(*this); }
void Collider::OnDisable() { Roster<Collider>::Leave(*this); }

void BoxCollider::Describe(Fields& fields) {
    Collider::Describe(fields);
    fields("size", size);
}

bool BoxCollider::ShapeContains(Vec2 point) const {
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
        if ((a.y > point.y) == (b.y > point.y)) continue;
        if (point.x < a.x + (b.x - a.x) * (point.y - a.y) / (b.y - a.y)) inside = !inside;
    }
    return inside;
}

}  // namespace Engine
