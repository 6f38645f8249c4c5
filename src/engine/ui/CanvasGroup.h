// Fades or locks an object of the interface together with everything below it.
#pragma once

#include "engine/render/Visual.h"

namespace Engine {

class CanvasGroup : public Visual {
public:
    float alpha = 1;
    bool interactable = true;   // False locks the controls.
    bool blocksPointer = true;  // False lets pointers through.

    void Describe(Fields& fields) override {
        fields("alpha", alpha)("interactable", interactable)("blocksPointer", blocksPointer);
    }
    void Shape(Scope& scope) const override {
        if (!IsEnabled()) return;
        scope.tint.a *= Clamp01(alpha);
        scope.blocksPointer &= blocksPointer;
    }
};

}  // namespace Engine
