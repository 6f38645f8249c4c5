/*
 * Gives the config tables a byte reader that goes through AssetManager, and gives AssetInfo a
 * function that turns the assets table into a list.
 */
#include "assets/AssetManagerSetup.h"

#include "assets/AssetInfo.h"
#include "assets/AssetManager.h"
#include "config/tables/Tables.h"

namespace {

std::vector<Corvane::AssetInfo> ReadAssetTable() {
    std::vector<Corvane::AssetInfo> list;
    for (const auto& [key, row] : CSVAssets::GetAllDic(true)) {
        // A single null row fails the whole read, so no partial list is returned.
        if (!row) throw TableError(Engine::Format("row {0} of the assets table is damaged", key));
        list.emplace_back(row->id, row->dir, row->name, row->suffix);
    }
    CSVAssets::UnLoad(true);
    return list;
}

}  // namespace

void AssetManagerSetup::Setup() {
    CSVHelper::loadBytes = [](const std::string& path) { return Corvane::AssetManager::Instance().LoadBytes(path); };
    Corvane::AssetInfo::getAssetTable() = &ReadAssetTable;
}
