/*
 * Enters renderers in the display list with their sorting and material, and lets a sorting group
 * mark the scope with its own sorting and depth.
 */
#include "engine/render/Renderer.h"

#include "engine/render/DisplayList.h"

namespace Engine {

Material& Renderer::OwnMaterial() {
    // Comparing the two also catches a material that was assigned to `sharedMaterial` since the
    // last call: it is copied in its turn. Without a shared one, a default material is made.
    if (!ownMaterial || ownMaterial != sharedMaterial) {
        ownMaterial = sharedMaterial ? std::make_shared<Material>(*sharedMaterial) : std::make_shared<Material>();
        sharedMaterial = ownMaterial;
    }
    return *ownMaterial;
}

void Renderer::Describe(Fields& fields) {
    fields("sortingLayer", sortingLayer)("sortingOrder", sortingOrder)("material", sharedMaterial);
}

void Renderer::Enlist(DisplayList& list, const Scope& scope) {
    if (!scope.forPointer) list.AddToWorld(*this, scope, {sortingLayer, sortingOrder}, sharedMaterial.get());
}

// Of nested groups the outermost counts.
void SortingGroup::Shape(Scope& scope) const {
    if (!IsEnabled() || scope.group != 0) return;
    scope.group = Id();
    scope.groupSorting = {sortingLayer, sortingOrder};
    scope.groupZ = scope.z;
}

}  // namespace Engine
