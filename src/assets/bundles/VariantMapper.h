// Picks among the variants in which a bundle was packed, such as "farm.abundle.hd" and "farm.abundle.sd". A variant is
// written with its dot, except in ActivateVariants. At most 32 are told apart.
#pragma once

#include <cstdint>
#include <span>

#include "engine/assets/BundleManifest.h"

namespace Corvane {

class VariantMapper {
public:
    using State = std::uint32_t;  // One bit for each variant that was packed.

    explicit VariantMapper(const Engine::BundleManifest& manifest);

    // In order of preference. An empty list, or one empty name, changes nothing.
    void ActivateVariants(std::span<const std::string> variants);
    // With the first active variant that was packed, or else, after a warning, with any that was.
    std::string RemapVariantName(const std::string& bundleName) const;

    static std::string GetBundleNameWithoutVariant(const std::string& bundleName);
    bool HasVariant(const std::string& bundleName) const { return StateOf(bundleName) != 0; }
    std::vector<std::string> GetAllPackedAssetBundleNamesWithVariant(const std::string& bundleName) const;

    bool CheckVariantPacked(State state, const std::string& variant) const;
    bool CheckVariantPacked(const std::string& bundleName, const std::string& variant) const {
        return CheckVariantPacked(StateOf(bundleName), variant);
    }
    // The packed variant of the lowest index, or "".
    std::string GetFuzzyVariant(State state) const;
    std::string GetFuzzyVariant(const std::string& bundleName) const { return GetFuzzyVariant(StateOf(bundleName)); }
    // A new variant gets the next index.
    int GetVariantIndex(const std::string& variant);

private:
    State StateOf(const std::string& bundleName) const;

    std::vector<std::string> known;
    std::vector<std::string> active;
    std::map<std::string, State> states;  // By name without variant.
};

}  // namespace Corvane
