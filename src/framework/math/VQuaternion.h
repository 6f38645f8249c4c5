// A rotation in fixed point, in thousandths. Components that overflow wrap around.
#pragma once

#include <string>

#include "engine/base/Math.h"
#include "framework/math/VFactor.h"
#include "framework/math/VInt.h"

// Nothing here keeps the length at 1000: sums, differences and scaled values come out as they are,
// without being normalised.
struct VQuaternion {
    static constexpr int Precision = 1000;
    static constexpr float FloatPrecision = 1000;
    static constexpr float PrecisionFactor = 0.001f;
    static const VQuaternion identity;

    int x = 0;
    int y = 0;
    int z = 0;
    // The default is all zeros, which is not a rotation; start from `identity` for one that turns
    // nothing.
    int w = 0;

    constexpr VQuaternion() = default;
    constexpr VQuaternion(int x, int y, int z, int w) : x(x), y(y), z(z), w(w) {}
    // Thousandths of a degree about x, y and z, applied in the order of Engine::FromEuler.
    VQuaternion(int pitch, int yaw, int roll);
    static VQuaternion Euler(VInt3 eulerAngles) { return {eulerAngles.x, eulerAngles.y, eulerAngles.z}; }

    // The rotation `b`, then `a`.
    static VQuaternion Multiply(const VQuaternion& a, const VQuaternion& b);
    // Scales all four components, rounded to the nearest. A factor whose `den` is 0 throws
    // std::domain_error.
    static VQuaternion Multiply(const VQuaternion& a, VFactor factor);
    static VQuaternion Multiply(VFactor factor, const VQuaternion& a) { return Multiply(a, factor); }

    VQuaternion operator+(const VQuaternion& other) const;
    VQuaternion operator-(const VQuaternion& other) const;
    VQuaternion operator*(const VQuaternion& other) const { return Multiply(*this, other); }
    VQuaternion operator*(VFactor factor) const { return Multiply(*this, factor); }
    friend VQuaternion operator*(VFactor factor, const VQuaternion& a) { return a * factor; }
    // Compares components, so a quaternion and its negative differ although they turn alike.
    bool operator==(const VQuaternion&) const = default;
    bool Equals(const VQuaternion& other) const { return *this == other; }

    VInt3 xyz() const { return {x, y, z}; }
    int GetHashCode() const;
    std::string ToString() const;
    // Engine::Quat takes w first, unlike the constructor above.
    explicit operator Engine::Quat() const { return Engine::Quat(w, x, y, z) * PrecisionFactor; }
};

// A w of 1000 stands for 1.
inline constexpr VQuaternion VQuaternion::identity{0, 0, 0, Precision};
