// What the farm grows and sells. A kind's name is also the name of its pictures, and it joins a seed to its produce.
#pragma once

#include "engine/base/Enum.h"

namespace Const {

enum class CollectionType { EGG, HONEY, CABBAGE, TOMATO, ONION, CORN, NONE };
NAME_ENUM(CollectionType, EGG, HONEY, CABBAGE, TOMATO, ONION, CORN, NONE)

enum class SeedType { CABBAGE, TOMATO, ONION, NONE };
NAME_ENUM(SeedType, CABBAGE, TOMATO, ONION, NONE)

// For each item.
namespace CollectionCost {
inline constexpr int EGG_COST = 5;
inline constexpr int HONEY_COST = 50;
inline constexpr int CABBAGE_COST = 10;
inline constexpr int TOMATO_COST = 4;
inline constexpr int ONION = 3;
inline constexpr int CORN = 2;
}  // namespace CollectionCost

// What one item pays; 0 for NONE.
int PriceOf(CollectionType type);
// From the seed's drop until the plant can be harvested.
float GrowthSeconds();

CollectionType ProduceOf(SeedType seed);

}  // namespace Const
