/*
 * Reads the key table out of its own bundle and answers lookups from memory. Init has
 * BundleTableAsset parse the stored JSON and then indexes the entries by id. The name lookups go
 * through GetBundleTableInfo, and callers get copies. After CleanAssetBundleTable, Init has to run
 * again before a key is found.
 */
#include "assets/bundles/AssetBundleTable.h"

#include "assets/bundles/AssetBundleManager.h"
#include "engine/assets/Bundle.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

namespace Corvane {
namespace {

// The one list of stored fields, used for reading and writing alike, so a field added here reaches
// both. These names are the file format.
void VisitMembers(auto& entry, auto visit) {
    visit("id", entry.id);
    visit("abn", entry.abn);
    visit("path", entry.path);
}

}  // namespace

bool AssetBundleTable::Init(AssetBundleManager& manager) {
    if (initialised) return true;
    entries.clear();
    AssetBundleInfo bundle(NAME, Engine::Bundle::Open(manager.GetAssetsBundleFullPath(NAME)));
    const auto text = bundle.LoadAsset<Engine::TextAsset>(ASSET_NAME);
    const auto stored = text ? BundleTableAsset::FromJson(Engine::AsText(text->bytes)) : std::nullopt;
    if (!stored) {
        Logger::LogError("Load Scriptable Object failed");
        return false;
    }
    for (const BundleTableInfo& entry : stored->listBundleTable) {
        // The first entry of an id wins. Ids a, b, a leave two entries and one log line.
        if (!entries.emplace(entry.id, entry).second)
            Logger::LogError("=====has the same key!!!==" + Engine::EscapeControls(entry.id));
    }
    // Set only on success, so a failed Init can be tried again.
    return initialised = true;
}

void AssetBundleTable::CleanAssetBundleTable() {
    entries.clear();
    initialised = false;
}

std::optional<AssetBundleTable::BundleTableInfo> AssetBundleTable::GetBundleTableInfo(
    const std::string& assetId) const {
    const auto found = entries.find(assetId);
    return found == entries.end() ? std::nullopt : std::optional(found->second);
}

// An unknown key gives nothing, but a known key with no asset name gives an empty string.
// FindAsset relies on the difference.
std::optional<std::string> AssetBundleTable::GetAssetNameByID(const std::string& assetId) const {
    const auto entry = GetBundleTableInfo(assetId);
    return entry ? std::optional(entry->path) : std::nullopt;
}

std::optional<std::string> AssetBundleTable::GetAssetNameWithoutExtensionByID(const std::string& assetId) const {
    const Engine::Path name = GetAssetNameByID(assetId).value_or("");
    // The stem drops folders as well as the extension: "farm/cow.prefab" gives "cow".
    return name.empty() ? std::nullopt : std::optional(name.stem().string());
}

std::optional<BundleTableAsset> BundleTableAsset::FromJson(std::string_view text) {
    const auto json = Engine::TryParseJson(text);
    const Engine::Json* list = json ? Engine::FindMember(*json, "listBundleTable") : nullptr;
    if (!list || !list->is_array()) return std::nullopt;
    BundleTableAsset asset;
    Engine::Guard([&] {
        for (const Engine::Json& item : *list) {
            AssetBundleTable::BundleTableInfo entry;
            VisitMembers(entry, Engine::ReadMembers{item});
            // Added only once all its fields are read, so a failure at the third entry leaves two
            // whole ones.
            asset.listBundleTable.push_back(std::move(entry));
        }
    });
    return asset;
}

std::string BundleTableAsset::ToJson() const {
    auto list = Engine::Json::array();
    // The visitor refers to the new element only until the next emplace_back, which may move the
    // array.
    for (const auto& entry : listBundleTable) VisitMembers(entry, Engine::WriteMembers{list.emplace_back()});
    return Engine::WriteJson({{"listBundleTable", list}});
}

}  // namespace Corvane
