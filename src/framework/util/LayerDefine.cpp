/*
 * Resolves a layer's name to its number, trying three fixed aliases before the enum's own names,
 * so "Hide" and "Layer31" both give 31.
 */
#include "framework/util/LayerDefine.h"

#include <stdexcept>

namespace Corvane::LayerDefine {

int ByName(std::string_view name) {
    if (name == "Actor") return Layer29;
    if (name == "Particles") return Layer30;
    if (name == "Hide") return Layer31;
    for (const auto& member : Engine::EnumMembers<Layer>()) {
        if (member.name == name) return member.value;
    }
    throw std::invalid_argument("no layer is named " + std::string(name));
}

}  // namespace Corvane::LayerDefine
