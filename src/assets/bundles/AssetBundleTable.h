// Which bundle holds the asset of each key, and under which name. A key is an asset path, or the name of a scene.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace Corvane {

class AssetBundleManager;

class AssetBundleTable {
public:
    static constexpr const char* NAME = "bundletable";
    static constexpr const char* ASSET_NAME = "BundleTable.asset";

    struct BundleTableInfo {
        std::string id;    // The key.
        std::string abn;   // The bundle's name.
        std::string path;  // The asset's name in it.
    };

    // False, after an error line, when the table cannot be read. Every lookup then misses.
    bool Init(AssetBundleManager& manager);
    void CleanAssetBundleTable();

    std::optional<BundleTableInfo> GetBundleTableInfo(const std::string& assetId) const;
    std::optional<std::string> GetAssetNameByID(const std::string& assetId) const;
    std::optional<std::string> GetAssetNameWithoutExtensionByID(const std::string& assetId) const;

private:
    std::unordered_map<std::string, BundleTableInfo> entries;
    bool initialised = false;
};

// The table as it is stored.
struct BundleTableAsset {
    std::vector<AssetBundleTable::BundleTableInfo> listBundleTable;

    // Nothing for malformed text. A malformed entry is logged, and ends the list.
    static std::optional<BundleTableAsset> FromJson(std::string_view text);
    std::string ToJson() const;
};

}  // namespace Corvane
