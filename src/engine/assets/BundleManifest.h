// Which bundles a build made, and which others each of them needs.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

struct BundleManifest {
    // Direct and indirect ones, by bundle name.
    std::map<std::string, std::vector<std::string>> dependencies;
    // The bundles whose names end in a variant, like "farm.abundle.hd".
    std::vector<std::string> variants;

    // None for an unknown bundle.
    std::vector<std::string> DependenciesOf(const std::string& bundleName) const;

    // Throws FormatError.
    static BundleManifest FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace Engine
