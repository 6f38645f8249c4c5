/*
 * Supplies prices, growth time and the seed-to-produce link. Prices and growth time go through
 * patch points that hold the built-in functions as their defaults.
 */
#include "game/produce/Produce.h"

#include "platform/patch/PatchMachine.h"

namespace Const {
namespace {

int OwnPrice(CollectionType type) {
    switch (type) {
        case CollectionType::EGG: return CollectionCost::EGG_COST;
        case CollectionType::HONEY: return CollectionCost::HONEY_COST;
        case CollectionType::CABBAGE: return CollectionCost::CABBAGE_COST;
        case CollectionType::TOMATO: return CollectionCost::TOMATO_COST;
        case CollectionType::ONION: return CollectionCost::ONION;
        case CollectionType::CORN: return CollectionCost::CORN;
        case CollectionType::NONE: break;
    }
    // Reached by NONE and by values outside the enum.
    return 0;
}

float OwnGrowthSeconds() { return 5; }

}  // namespace

// A patch may change these two; it names them as below and gets the kind by its name.
int PriceOf(CollectionType type) {
    // Static, so the point is built once, on the first call.
    static const Platform::PatchPoint<int(CollectionType)> point("Const.PriceOf", &OwnPrice);
    return point(type);
}

float GrowthSeconds() {
    static const Platform::PatchPoint<float()> point("Const.GrowthSeconds", &OwnGrowthSeconds);
    return point();
}

// Goes by name because the numbers differ: CABBAGE is 0 as a seed but 2 as produce. Every seed
// name, NONE included, must therefore exist in CollectionType.
CollectionType ProduceOf(SeedType seed) { return Engine::TryParseEnum<CollectionType>(Engine::EnumName(seed)).value(); }

}  // namespace Const
