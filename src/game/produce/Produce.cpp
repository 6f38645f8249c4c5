#include "game/produce/Produce.h"

namespace Const {

int PriceOf(CollectionType type) {
    switch (type) {
        case CollectionType::EGG: return CollectionCost::EGG_COST;
        case CollectionType::HONEY: return CollectionCost::HONEY_COST;
        case CollectionType::CABBAGE: return CollectionCost::CABBAGE_COST;
        case CollectionType::TOMATO: return CollectionCost::TOMATO_COST;
        case CollectionType::ONION: return CollectionCost::ONION;
        case CollectionType::CORN: return CollectionCost::CORN;
        case CollectionType::NONE: break;
    }
    return 0;
}

float GrowthSeconds() { return 5; }

CollectionType ProduceOf(SeedType seed) { return Engine::TryParseEnum<CollectionType>(Engine::EnumName(seed)).value(); }

}  // namespace Const
