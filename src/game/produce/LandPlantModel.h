// Which produce each cell grows, from the seed's drop until the harvest. The key is the cell's scene object.
#pragma once

#include <optional>
#include <string>
#include <unordered_map>

#include "engine/scene/SceneObject.h"
#include "framework/core/Singleton.h"
#include "game/produce/Produce.h"

namespace Model {

class LandPlantModel : public Corvane::Singleton<LandPlantModel> {
public:
    // A cell that has a record keeps it.
    void AddPlant(Engine::SceneObject& key, Const::CollectionType collectionType);
    void RemovePlant(Engine::SceneObject& key);
    void ClearPlant() { landPlantDic.clear(); }

    // EGG for a cell without a record.
    Const::CollectionType GetCollectionType(Engine::SceneObject& key) const;
    // The recorded name, or nothing.
    void GetCollectionType(Engine::SceneObject& key, std::optional<std::string>& type) const;

private:
    std::unordered_map<Engine::Ref<Engine::SceneObject>, Const::CollectionType> landPlantDic;
};

}  // namespace Model
