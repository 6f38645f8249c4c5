// Cuts off the graphics of its object and of those below it at the object's rectangle, for pointers too.
#pragma once

#include "engine/render/Visual.h"

namespace Engine {

class ClipMask : public Visual {
public:
    void Shape(Scope& scope) const override {
        if (!IsEnabled() || !Owner().IsRectangle()) return;
        scope.clip = scope.clip.Intersection(scope.toWorld.Bounds(Rectangle().LocalRect()));
    }
};

}  // namespace Engine
