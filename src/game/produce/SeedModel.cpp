#include "game/produce/SeedModel.h"

#include "framework/logging/Logger.h"

using namespace Engine;
using Const::SeedType;

namespace Model {

void SeedModel::AddSeed(SceneObject& key, SeedType seedType) {
    // Every opening of the backpack brings new buttons, and nobody can ask for the old ones.
    std::erase_if(backPackSeedDic, [](const auto& record) { return !record.first; });
    if (!backPackSeedDic.try_emplace(key, seedType).second) {
        Logger::LogErrorFormat("seedDic has contains this key. key :{0}", key);
    }
}

void SeedModel::RemoveSeed(SceneObject& key) {
    if (backPackSeedDic.erase(key) == 0) Logger::LogErrorFormat("seedDic is not contains this key. key :{0}", key);
}

SeedType SeedModel::GetSeedType(SceneObject& key) const {
    const auto found = backPackSeedDic.find(key);
    return found == backPackSeedDic.end() ? SeedType::NONE : found->second;
}

}  // namespace Model
