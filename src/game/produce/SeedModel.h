// Which seed each button of the backpack holds. The key is the button's scene object.
#pragma once

#include <unordered_map>

#include "engine/scene/Behaviour.h"
#include "framework/core/Singleton.h"
#include "game/produce/Produce.h"

namespace Const {

// On each seed button: how the template says what the button holds.
class SeedController : public Engine::Behaviour {
public:
    Const::SeedType SeedType = Const::SeedType::CABBAGE;

    void Describe(Engine::Fields& fields) override { fields("SeedType", SeedType); }
};

}  // namespace Const

namespace Model {

class SeedModel : public Corvane::Singleton<SeedModel> {
public:
    // A button that has a record keeps it, after an error line.
    void AddSeed(Engine::SceneObject& key, Const::SeedType seedType);
    void RemoveSeed(Engine::SceneObject& key);
    void ClearSeed() { backPackSeedDic.clear(); }

    // NONE for a button without a record.
    Const::SeedType GetSeedType(Engine::SceneObject& key) const;

private:
    std::unordered_map<Engine::Ref<Engine::SceneObject>, Const::SeedType> backPackSeedDic;
};

}  // namespace Model
