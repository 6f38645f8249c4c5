/*
 * Lists a graphic for drawing or for pointers, by a different test for each, provided it is a
 * rectangle on a canvas.
 */
#include "engine/ui/Graphic.h"

#include "engine/render/DisplayList.h"

namespace Engine {

void Graphic::Describe(Fields& fields) { fields("color", color)("blocksPointer", blocksPointer)("material", material); }

void Graphic::Enlist(DisplayList& list, const Scope& scope) {
    // The tint is the inherited one: a group faded to 0 drops out of drawing, yet still takes
    // pointers.
    const bool wanted =
        scope.forPointer ? blocksPointer && scope.blocksPointer && scope.hasRayCaster : scope.tint.a > 0;
    if (wanted && scope.canvas && Owner().IsRectangle()) list.AddToCanvas(*this, scope, material.get());
}

}  // namespace Engine
