// A value over time, given by keys and the slopes at them.
#pragma once

#include <vector>

namespace Engine {

class Fields;

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;

    void Describe(Fields& fields);
};

struct Curve {
    std::vector<Keyframe> keys;  // In order of time.

    // Cubic between two keys and level outside them all; 0 without keys.
    float Evaluate(float time) const;

    void Describe(Fields& fields);
};

}  // namespace Engine
