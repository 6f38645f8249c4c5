// The base of what is drawn in a rectangle of the interface. Graphics are drawn in hierarchy order.
#pragma once

#include "engine/render/Material.h"
#include "engine/render/Visual.h"

namespace Engine {

class Graphic : public Visual {
public:
    Color color = White;
    bool blocksPointer = true;  // Pointers hit the whole rectangle, however transparent it is.
    std::shared_ptr<Material> material;

    void Describe(Fields& fields) override;
    void Enlist(DisplayList& list, const Scope& scope) override;
};

}  // namespace Engine
