// Where the asset of an id lies, and the table of all of these. The table is filled from the config table "assets" at
// its first use. Main thread only.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvane {

class AssetInfo {
public:
    using Record = std::shared_ptr<const AssetInfo>;
    using GetAssetTableHandler = std::function<std::vector<AssetInfo>()>;

    // The levels of `folder` are separated by '_'. Without a name the record stands for the folder.
    AssetInfo(int id, std::string_view folder, std::string assetName, std::string_view suffix);

    int id;
    std::string assetName;
    std::string suffix;
    std::string resourcesPath;  // Among the built-in resources: "UI/UI_Main".
    std::string assetPath;      // The key of the bundle table: "Assets/Res/UI/UI_Main.template".

    std::string ToString() const;

    // What Load reads. The first use of the table installs the one of AssetManagerSetup.
    static GetAssetTableHandler& getAssetTable();

    // An empty answer keeps the old table. An id or a scene name that occurs twice throws std::invalid_argument.
    static void Load(bool force);
    static bool IsInitialized() { return !GetEnumerator().empty(); }
    static void Clear();

    // A miss is logged.
    static Record GetAssetInfo(int assetId);
    static std::optional<std::string> GetAssetPath(int assetId);
    // Ignores letter case. Null for a miss.
    static Record GetSceneInfo(std::string_view sceneName);

    static const std::map<int, Record>& GetEnumerator();
    // By name in lower case.
    static const std::map<std::string, Record>& GetBundledScenes();
};

}  // namespace Corvane
