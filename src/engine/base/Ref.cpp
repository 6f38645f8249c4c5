/*
 * Gives each Object a Lifeline and words the error for a dead Ref.
 */
#include "engine/base/Ref.h"

#include <atomic>

#include "engine/base/TypeName.h"

namespace Engine {

Object::Object() {
    // Atomic, so objects made on several threads get different ids, from 1.
    static std::atomic<std::uint64_t> lastId;
    lifeline = std::make_shared<Lifeline>(Lifeline{++lastId});
}

void ThrowMissingObject(const Lifeline* lifeline) {
    if (!lifeline) throw MissingObject("an empty reference was used");
    throw MissingObject("a destroyed " + (lifeline->type ? TypeName(*lifeline->type) : "object") + " was used");
}

}  // namespace Engine
