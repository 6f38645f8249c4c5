/*
 * Keeps one shared map from class name to factory, which Register fills and Find reads.
 */
#include "engine/scene/ComponentTypes.h"

#include <map>

#include "engine/base/Forever.h"

namespace Engine::ComponentTypes {
namespace {

struct Factories : std::map<std::string, ComponentFactory, std::less<>> {};

}  // namespace

void Register(const std::string& name, ComponentFactory factory) {
    // try_emplace leaves an existing entry alone and returns it, so registering the same pair
    // again passes and only a different factory throws.
    if (Forever<Factories>().try_emplace(name, factory).first->second != factory) {
        throw std::logic_error("two component classes are named " + name);
    }
}

ComponentFactory Find(std::string_view name) {
    const auto& factories = Forever<Factories>();
    const auto found = factories.find(name);
    return found == factories.end() ? nullptr : found->second;
}

}  // namespace Engine::ComponentTypes
