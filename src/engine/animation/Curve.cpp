/*
 * Finds the two keys around a time and joins them by a cubic that meets both values and both
 * slopes.
 */
#include "engine/animation/Curve.h"

#include <algorithm>

#include "engine/scene/Fields.h"

namespace Engine {

void Keyframe::Describe(Fields& fields) {
    fields("time", time)("value", value)("inTangent", inTangent)("outTangent", outTangent);
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto to = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
    if (to == keys.begin()) return to->value;
    const auto from = to - 1;
    if (to == keys.end()) return from->value;

    const float span = to->time - from->time;
    const float t = (time - from->time) / span;
    // Tangents are slopes per unit of time, hence the factor `span`. Two keys of value 0, 2 apart,
    // with slopes 1 and 0, give 0.25 halfway.
    const float slopes = t * (1 - t) * ((1 - t) * from->outTangent - t * to->inTangent) * span;
    return LerpUnclamped(from->value, to->value, t * t * (3 - 2 * t)) + slopes;
}

void Curve::Describe(Fields& fields) { fields("keys", keys); }

}  // namespace Engine
