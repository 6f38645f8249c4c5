// The base of what draws an object of the world. Renderers are drawn by sorting layer, then sorting order, then from
// far (+z) to near, then in hierarchy order.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Visual.h"

namespace Engine {

class Renderer : public Visual {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    std::shared_ptr<Material> sharedMaterial;  // May be null. Copies of the object share it.

    // Replaces the shared material, once, by a copy that only this renderer uses.
    Material& OwnMaterial();

    void Describe(Fields& fields) override;
    void Enlist(DisplayList& list, const Scope& scope) override;

private:
    std::shared_ptr<Material> ownMaterial;
};

// Sorts the renderers of its object and of those below it as one. Their own orders count only among themselves.
class SortingGroup : public Visual {
public:
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;

    void Describe(Fields& fields) override { fields("sortingLayer", sortingLayer)("sortingOrder", sortingOrder); }
    void Shape(Scope& scope) const override;
};

}  // namespace Engine
