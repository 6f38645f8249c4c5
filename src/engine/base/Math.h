// Vectors, colours and rectangles. Y points up everywhere, on the screen too, and angles are degrees.
#pragma once

#include <algorithm>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;
using Color = glm::vec4;  // r, g, b and a from 0 to 1

inline constexpr Quat NoRotation{1, 0, 0, 0};
inline constexpr Color White{1, 1, 1, 1};
inline constexpr Color Black{0, 0, 0, 1};

// A rectangle by its lower left corner and its size.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return Min() + Size() * 0.5f; }
    bool Contains(Vec2 point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    // Edges that only touch do not overlap.
    bool Overlaps(const Rect& other) const {
        return other.x < x + width && x < other.x + other.width && other.y < y + height && y < other.y + other.height;
    }
    // Has no area when they do not overlap.
    Rect Intersection(const Rect& other) const {
        const Vec2 corner = glm::max(Min(), other.Min());
        const Vec2 size = glm::max(glm::min(Max(), other.Max()) - corner, Vec2(0));
        return {corner.x, corner.y, size.x, size.y};
    }
    bool operator==(const Rect&) const = default;
};

inline float Clamp01(float value) { return std::clamp(value, 0.0f, 1.0f); }

template <class T>
T LerpUnclamped(const T& from, const T& to, float factor) {
    return from + (to - from) * factor;
}

template <class T>
T Lerp(const T& from, const T& to, float factor) {
    return LerpUnclamped(from, to, Clamp01(factor));
}

// Whether two vectors name the same point, give or take rounding. False when either is infinite.
template <class Vector>
bool SamePoint(const Vector& a, const Vector& b) {
    return glm::dot(a - b, a - b) < 1e-10f;
}

// Turns about z, then x, then y.
Quat FromEuler(Vec3 degrees);
// Each angle lies in 0..360.
Vec3 ToEuler(Quat rotation);

}  // namespace Engine
