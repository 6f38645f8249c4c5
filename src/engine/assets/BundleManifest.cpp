/*
 * Turns the table of which bundle needs which others into JSON text and back, and answers for a
 * single bundle from it.
 */
#include "engine/assets/BundleManifest.h"

#include "engine/base/Json.h"

namespace Engine {

std::vector<std::string> BundleManifest::DependenciesOf(const std::string& bundleName) const {
    const auto found = dependencies.find(bundleName);
    return found == dependencies.end() ? std::vector<std::string>() : found->second;
}

BundleManifest BundleManifest::FromJson(std::string_view text) {
    const Json json = ParseJson(text);
    const Json* bundles = FindMember(json, "dependencies");
    // Other JSON, or a list in place of the table, is refused here; otherwise it would pass for a
    // build whose bundles need nothing.
    if (!bundles || !bundles->is_object()) throw FormatError("the bundle manifest lists no dependencies");
    BundleManifest manifest;
    for (const auto& [name, needed] : bundles->items()) {
        manifest.dependencies[name] = JsonAs<std::vector<std::string>>(needed);
    }
    ReadMembers{json}("variants", manifest.variants);
    return manifest;
}

std::string BundleManifest::ToJson() const {
    return WriteJson({{"dependencies", dependencies}, {"variants", variants}});
}

}  // namespace Engine
