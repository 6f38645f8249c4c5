/*
 * Keeps one table for the whole process, with the records by id and the scenes also by lower-case
 * name. Every access goes through Table(), whose first call installs the provider and loads the
 * records. Both maps share the same immutable records.
 */
#include "assets/AssetInfo.h"

#include "assets/AssetManagerSetup.h"
#include "engine/base/Forever.h"
#include "framework/logging/Logger.h"
#include "framework/util/Utils.h"

namespace Corvane {
namespace {

struct AssetTable {
    std::map<int, AssetInfo::Record> ids;
    std::map<std::string, AssetInfo::Record> scenes;
    AssetInfo::GetAssetTableHandler provider;
    bool used = false;
};

// The first load comes back here, so it cannot be part of the table's construction.
AssetTable& Table() {
    auto& table = Engine::Forever<AssetTable>();
    // The flag is set before Setup and Load run, because Load calls Table() again. Set afterwards,
    // it would let that call start the setup anew without end.
    if (!std::exchange(table.used, true)) {
        AssetManagerSetup::Setup();
        AssetInfo::Load(false);
    }
    return table;
}

}  // namespace

// Folder "UI" with the name "UI_Main" gives "UI/UI_Main": only the folder's underscores become
// slashes. The initializers read assetName, suffix and resourcesPath, so those fields must stay
// declared in this order.
AssetInfo::AssetInfo(int id, std::string_view folder, std::string name, std::string_view extension)
    : id(id),
      assetName(std::move(name)),
      suffix(assetName.empty() ? "" : extension),
      resourcesPath(Engine::ReplaceAll(folder, "_", "/") + (assetName.empty() ? "" : "/" + assetName)),
      assetPath(Utils::ToAssetPath(resourcesPath, suffix)) {}

std::string AssetInfo::ToString() const { return Engine::Format("id={0}, assetPath={1}", id, assetPath); }

// Merely asking for the provider triggers the first load. One assigned later takes effect at the
// next Load(true), as Load(false) returns early while the table has entries.
AssetInfo::GetAssetTableHandler& AssetInfo::getAssetTable() { return Table().provider; }

void AssetInfo::Load(bool force) {
    AssetTable& table = Table();
    if (!force && IsInitialized()) return;
    if (!table.provider) return Logger::LogError("getAssetTable == null, 请先配置获取资源表的方法！");
    const auto list = table.provider();
    if (list.empty()) return;
    Clear();
    for (const AssetInfo& info : list) {
        const auto record = std::make_shared<const AssetInfo>(info);
        // Scenes must also differ in more than letter case: "Main" and "main" count as the same
        // name here.
        if (!table.ids.emplace(info.id, record).second ||
            (info.suffix == ".scene" && !table.scenes.emplace(Engine::ToLower(info.assetName), record).second)) {
            throw std::invalid_argument("the asset table lists this twice: " + info.ToString());
        }
    }
}

// Does not bring back the first-use load, so the table stays empty until Load is called. Records
// that callers still hold stay valid.
void AssetInfo::Clear() {
    Table().ids.clear();
    Table().scenes.clear();
}

AssetInfo::Record AssetInfo::GetAssetInfo(int assetId) {
    if (const auto found = Table().ids.find(assetId); found != Table().ids.end()) return found->second;
    Logger::LogErrorFormat("找不到资源ID = {0}", assetId);
    return nullptr;
}

std::optional<std::string> AssetInfo::GetAssetPath(int assetId) {
    const auto info = GetAssetInfo(assetId);
    return info ? std::optional(info->assetPath) : std::nullopt;
}

AssetInfo::Record AssetInfo::GetSceneInfo(std::string_view sceneName) {
    const auto found = Table().scenes.find(Engine::ToLower(sceneName));
    return found == Table().scenes.end() ? nullptr : found->second;
}

const std::map<int, AssetInfo::Record>& AssetInfo::GetEnumerator() { return Table().ids; }

const std::map<std::string, AssetInfo::Record>& AssetInfo::GetBundledScenes() { return Table().scenes; }

}  // namespace Corvane
