/*
 * Passes lookups on to the owner and removes a component in two steps: marked at once, handed to
 * the World for later.
 */
#include "engine/scene/Component.h"

#include "engine/scene/Behaviour.h"
#include "engine/scene/World.h"

namespace Engine {

Transform& Component::Node() const { return owner->Node(); }

RectNode& Component::Rectangle() const { return owner->Rectangle(); }

void Component::Destroy() {
    if (this == &Node()) throw std::logic_error("the transform of " + owner->name + " cannot be removed");
    // A repeated Destroy must not queue the component twice.
    if (std::exchange(doomed, true)) return;
    if (auto* behaviour = dynamic_cast<Behaviour*>(this)) behaviour->StopAllRoutines();
    World::Instance().DestroyLater(*this);
}

bool Component::IsDoomed() const { return doomed || owner->IsDoomed(); }

}  // namespace Engine
