// The records of an inventory that the backpack does not keep yet.
#pragma once

#include <string>

namespace Const {

enum class ItemType { Comsumable, Equipment, Material };
enum class CorpType { NONE, CABBAGE, TOMATO, ONION, CORN };
enum class MaterialType {};

}  // namespace Const

namespace Game::BackPack {

struct Item {
    const int ID = 0;
    const std::string Name;
    const std::string Destription;
    const Const::ItemType itemType = Const::ItemType::Comsumable;
    const float BuyPrice = 0;
    const float SellPrice = 0;
    const int Capacity = 0;
};

struct Corp : Item {
    Const::CorpType corpType = Const::CorpType::NONE;
};

struct Material : Item {
    Const::MaterialType materialType{};
};

}  // namespace Game::BackPack
