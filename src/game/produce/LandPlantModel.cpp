/*
 * Keeps one map from scene objects to produce, in which a missing key is an ordinary case: adding
 * never overwrites, removing logs an error, and lookups fall back.
 */
#include "game/produce/LandPlantModel.h"

#include "framework/logging/Logger.h"

using namespace Engine;
using Const::CollectionType;

namespace Model {

void LandPlantModel::AddPlant(SceneObject& key, CollectionType collectionType) {
    landPlantDic.try_emplace(key, collectionType);
}

void LandPlantModel::RemovePlant(SceneObject& key) {
    if (landPlantDic.erase(key) == 0) Logger::LogErrorFormat("landPlantDic is not contains this key. key :{0}", key);
}

CollectionType LandPlantModel::GetCollectionType(SceneObject& key) const {
    const auto found = landPlantDic.find(key);
    return found == landPlantDic.end() ? CollectionType::EGG : found->second;
}

void LandPlantModel::GetCollectionType(SceneObject& key, std::optional<std::string>& type) const {
    type.reset();
    // Asks for the key first, because the other overload's EGG could be a record or the fallback.
    if (landPlantDic.contains(key)) type = EnumName(GetCollectionType(key));
}

}  // namespace Model
