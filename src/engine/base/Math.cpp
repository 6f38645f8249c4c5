#include "engine/base/Math.h"

#include <glm/gtx/euler_angles.hpp>

namespace Engine {

Quat FromEuler(Vec3 degrees) {
    const Vec3 radians = glm::radians(degrees);
    return glm::quat_cast(glm::eulerAngleYXZ(radians.y, radians.x, radians.z));
}

Vec3 ToEuler(Quat rotation) {
    Vec3 radians{};
    glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), radians.y, radians.x, radians.z);
    Vec3 degrees = glm::degrees(radians);
    // A rounding error just below zero must not read as a full turn.
    constexpr float noise = 1e-4f;
    for (int axis = 0; axis < 3; ++axis) {
        degrees[axis] = degrees[axis] < -noise ? degrees[axis] + 360 : std::max(0.0f, degrees[axis]);
    }
    return degrees;
}

}  // namespace Engine
