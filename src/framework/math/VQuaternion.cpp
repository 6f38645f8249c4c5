/*
 * Computes rotations in whole numbers. Components are widened to unsigned 64 bits, combined there,
 * and brought back by Divided, which rounds them and narrows them to int.
 */
#include "framework/math/VQuaternion.h"

#include "engine/base/Format.h"
#include "framework/math/IntMath.h"
#include "framework/math/LookupTables.h"

namespace {

// Unsigned, so that an overflow wraps around.
using Components = glm::vec<4, std::uint64_t>;

Components Of(const VQuaternion& q) { return Components(q.x, q.y, q.z, q.w); }

VQuaternion Divided(Components q, std::int64_t divisor = 1) {
    const auto part = [&](int i) {
        return static_cast<int>(IntMath::Divide(static_cast<std::int64_t>(q[i]), divisor));
    };
    return {part(0), part(1), part(2), part(3)};
}

// Its scale is the product of the two scales.
Components Product(Components a, Components b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

// In the scale of the tables.
Components TurnAbout(int axis, int angle) {
    using namespace SinCosLookupTable;
    // A quaternion holds half the angle, here turned from thousandths of a degree into radians.
    // For 90000 it is 45000 * 31416 / 1800000000, about 0.7854, which is entry 512, where sine and
    // cosine are both 7071.
    const int index = getIndex(angle / 2 * VFactor::pi.nom, VFactor::pi.den * 180 * VQuaternion::Precision);
    Components turn(0, 0, 0, cos_table()[index]);
    turn[axis] = sin_table()[index];
    return turn;
}

}  // namespace

VQuaternion::VQuaternion(int pitch, int yaw, int roll) {
    constexpr std::int64_t Scale = SinCosLookupTable::FACTOR;
    // Roll acts first, then pitch, then yaw. Three factors of scale 10000 make 10^12, and dividing
    // by 10^9 leaves thousandths: a yaw of 90000 alone ends as (0, 707, 0, 707).
    const Components turn = Product(Product(TurnAbout(1, yaw), TurnAbout(0, pitch)), TurnAbout(2, roll));
    *this = Divided(turn, Scale * Scale * Scale / Precision);
}

VQuaternion VQuaternion::Multiply(const VQuaternion& a, const VQuaternion& b) {
    // Two scales of 1000 multiply to 1000000, so one is divided out.
    return Divided(Product(Of(a), Of(b)), Precision);
}

VQuaternion VQuaternion::Multiply(const VQuaternion& a, VFactor factor) {
    return Divided(Of(a) * Components(factor.nom), factor.den);
}

VQuaternion VQuaternion::operator+(const VQuaternion& other) const { return Divided(Of(*this) + Of(other)); }
VQuaternion VQuaternion::operator-(const VQuaternion& other) const { return Divided(Of(*this) - Of(other)); }

int VQuaternion::GetHashCode() const {
    const Components q = Of(*this);
    // w is left out, so rotations that differ in w alone share a hash, while equal ones still
    // agree.
    return static_cast<int>(((((q.x ^ (q.w * 397)) * 397) ^ q.y) * 397) ^ q.z);
}

std::string VQuaternion::ToString() const { return Engine::Format("({0}, {1}, {2}, {3})", x, y, z, w); }
