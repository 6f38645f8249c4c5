/*
 * Maps a bundle name to the packed variant that suits the active list. The constructor numbers
 * each variant in the order the manifest first shows it, and sets that variant's bit in the state
 * of its bundle. Lookups strip the variant from the name, fetch the state and test bits by the
 * same numbering.
 */
#include "assets/bundles/VariantMapper.h"

#include <fmt/ranges.h>

#include "assets/AssetPathDefine.h"
#include "framework/logging/Logger.h"
#include "framework/util/StringUtil.h"

namespace Corvane {
namespace {

// The mask keeps the shift within 32 bits, so indexes wrap: 33 & 31 = 1, the same bit as index 1.
VariantMapper::State BitOf(std::ptrdiff_t index) { return 1u << (index & 31); }

}  // namespace

VariantMapper::VariantMapper(const Engine::BundleManifest& manifest) {
    for (const std::string& name : manifest.variants) {
        const int index = GetVariantIndex(StringUtil::GetSuffix(name, "."));
        states[StringUtil::GetPrefix(name, ".")] |= BitOf(index);
    }
}

void VariantMapper::ActivateVariants(std::span<const std::string> variants) {
    if (variants.empty() || (variants.size() == 1 && variants.front().empty())) return;
    active.clear();
    for (const std::string& variant : variants) active.push_back("." + variant);
}

// A variant already in the name is dropped first. With .hd at index 0 and .sd at index 1 both
// packed, the state is 3; an active .sd is chosen, and with nothing active the fallback gives .hd.
std::string VariantMapper::RemapVariantName(const std::string& bundleName) const {
    std::string name = GetBundleNameWithoutVariant(bundleName);
    const State state = StateOf(name);
    if (state == 0) return name;
    for (const std::string& variant : active) {
        if (CheckVariantPacked(state, variant)) return name + variant;
    }
    name += GetFuzzyVariant(state);
    Logger::LogWarningFormat(
        "已激活的变体匹配失败，模糊匹配成功，请正确设置激活列表以消除此警告。remapVariantName={0}, "
        "activedVariant=[{1}]",
        name, fmt::to_string(fmt::join(active, ",")));
    return name;
}

std::string VariantMapper::GetBundleNameWithoutVariant(const std::string& bundleName) {
    const auto extension = AssetPathDefine::assetBundleExtension;
    const auto start = bundleName.find(extension);
    // Keeps all up to the end of the first extension, so "farm.abundle.hd" becomes "farm.abundle"
    // if the extension is ".abundle".
    return start == bundleName.npos ? bundleName : bundleName.substr(0, start + extension.size());
}

std::vector<std::string> VariantMapper::GetAllPackedAssetBundleNamesWithVariant(const std::string& bundleName) const {
    std::vector<std::string> names;
    for (const std::string& variant : known) {
        if (CheckVariantPacked(bundleName, variant)) names.push_back(GetBundleNameWithoutVariant(bundleName) + variant);
    }
    return names;
}

bool VariantMapper::CheckVariantPacked(State state, const std::string& variant) const {
    const auto found = std::ranges::find(known, variant);
    // A variant the manifest never named has no index, and counts as not packed.
    return found != known.end() && (state & BitOf(found - known.begin())) != 0;
}

std::string VariantMapper::GetFuzzyVariant(State state) const {
    const auto found = std::ranges::find_if(known, [&](const auto& one) { return CheckVariantPacked(state, one); });
    return found == known.end() ? "" : *found;
}

int VariantMapper::GetVariantIndex(const std::string& variant) {
    const auto index = std::ranges::find(known, variant) - known.begin();
    // The search ends at the old size for a new variant, which is just the index push_back gives
    // it. Entries must not be removed or reordered, since the states hold their bits.
    if (index == std::ssize(known)) known.push_back(variant);
    return static_cast<int>(index);
}

VariantMapper::State VariantMapper::StateOf(const std::string& bundleName) const {
    const auto found = states.find(GetBundleNameWithoutVariant(bundleName));
    return found == states.end() ? 0 : found->second;
}

}  // namespace Corvane
