// The keys of the paytype table: the purchase boxes. Their names go into analytics events and local order ids.
#pragma once

#include "engine/base/Enum.h"

// clang-format off
enum class EIDCSVPaytype {
    // Only the first number is written out and the others count up from it: Shop_diamond_6 is 6,
    // PushGift_Level1_6 is 12, Shop_daybox_6 is 31 and the last one is 39. The number at the end
    // of a name is not its key. These numbers look up rows, so a member put in or taken out before
    // the end shifts all that follow onto other rows; new ones go last.
    Test_Test_1 = 1, Shop_6box_6, Shop_12Box_12, Shop_Week, Shop_Month, Shop_diamond_6, Shop_diamond_30,
    Shop_diamond_68, Shop_diamond_128, Shop_diamond_328, Shop_diamond_648, PushGift_Level1_6, PushGift_Level2_6,
    PushGift_Level3_6, PushGift_Level4_6, PushGift_Level5_6, PushGift_Level6_6, PushGift_MiniShip1_12,
    PushGift_Ship1_12, PushGift_MiniShipMax_12, PushGift_Gear1_12, PushGift_Endless1_12, PushGift_Def1_12,
    PushGift_Def2_12, PushGift_Def3_12, PushGift_Def4_12, PushGift_Def5_12, PushGift_Def6_12, PushGift_Def7_12,
    PushGift_Def8_12, Shop_daybox_6, Shop_weeklyBox_30, Battlepass_comunlock_1, Battlepass_exp6_1, Battlepass_exp12_1,
    Battlepass_exp30_1, Test_activity1_box1, Test_activity1_box2, Test_activity1_box3,
};
// Repeats the members in the order of the enumeration, so an addition or a new name has to be made
// in both lists.
NAME_ENUM(EIDCSVPaytype,
    Test_Test_1, Shop_6box_6, Shop_12Box_12, Shop_Week, Shop_Month, Shop_diamond_6, Shop_diamond_30, Shop_diamond_68,
    Shop_diamond_128, Shop_diamond_328, Shop_diamond_648, PushGift_Level1_6, PushGift_Level2_6, PushGift_Level3_6,
    PushGift_Level4_6, PushGift_Level5_6, PushGift_Level6_6, PushGift_MiniShip1_12, PushGift_Ship1_12,
    PushGift_MiniShipMax_12, PushGift_Gear1_12, PushGift_Endless1_12, PushGift_Def1_12, PushGift_Def2_12,
    PushGift_Def3_12, PushGift_Def4_12, PushGift_Def5_12, PushGift_Def6_12, PushGift_Def7_12, PushGift_Def8_12,
    Shop_daybox_6, Shop_weeklyBox_30, Battlepass_comunlock_1, Battlepass_exp6_1, Battlepass_exp12_1, Battlepass_exp30_1,
    Test_activity1_box1, Test_activity1_box2, Test_activity1_box3)
// clang-format on
