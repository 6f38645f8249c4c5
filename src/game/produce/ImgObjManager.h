// A scene's pool of flying produce icons, and its tally: every icon taken counts one item. The summary turns the
// counts into pending income, and the menu's count-up turns that into money. All of it goes with the scene; the
// farm's, which holds what the player has taken from the field and the hen house, is paid out first.
#pragma once

#include <tsl/ordered_map.h>

#include <map>
#include <set>
#include <utility>

#include "engine/ui/Image.h"
#include "framework/core/SingletonBehaviour.h"
#include "game/produce/Produce.h"

class ImgObjManager : public SceneSingletonBehaviour<ImgObjManager> {
public:
    // In the order in which the kinds were first collected.
    using Counts = tsl::ordered_map<Const::CollectionType, int>;

    Engine::Ref<Engine::Image> imgPrefab;

    // An active icon below this object.
    Engine::Ref<Engine::Image> GetItem(Const::CollectionType type);
    void PushItem(Const::CollectionType type, Engine::Image& item);
    int GetActiveItemCount() const;

    const Counts& GetCollectionsNum() const { return collectionNum; }
    // Whether a summary would list anything.
    bool HasCollections() const;
    // The kinds stay listed, with 0.
    void ResetColletionNum();

    // Adds the worth of the counts to the pending income, and leaves them as they are.
    void FlushCurrentIncome();
    int GetCurrentIncome() const { return incomeMoney; }
    void ResetIncome() { incomeMoney = 0; }
    int GetAndResetIncome() { return std::exchange(incomeMoney, 0); }

    void Describe(Engine::Fields& fields) override { fields("imgPrefab", imgPrefab); }
    void OnCreate() override;
    void OnDestroy() override;

private:
    using IconsByKind = std::map<Const::CollectionType, std::set<Engine::Ref<Engine::Image>>>;

    IconsByKind activeImg;
    IconsByKind inactiveImg;
    Counts collectionNum;
    std::map<Const::CollectionType, int> collectionCost;
    int incomeMoney = 0;
};
