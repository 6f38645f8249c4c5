// A directional light. Pictures carry their own shading, so it only holds the values for whoever reads them.
#pragma once

#include "engine/scene/Behaviour.h"

namespace Engine {

class Light : public Behaviour {
public:
    float intensity = 1;
    Color color = White;

    void Describe(Fields& fields) override { fields("intensity", intensity)("color", color); }
};

}  // namespace Engine
