/*
 * Maps a placement to its analytics texts and scene through one constant table, with the
 * enumeration value as the index.
 */
#include "sdk/analytics/AdPlacements.h"

#include <array>

namespace {

// Rows follow the order of eAdvType. A missing row at the end would compile and be filled with
// nulls, so the lookup would treat that placement as having no entry. Row 20 is the empty one for
// RainbowChip.
constexpr std::array<AdPlacement, 27> placements = {{
    {nullptr, nullptr, 0},
    {"关卡-复活", "复活", 666},
    {"关卡-换一批", "抽奖", 666},
    {"关卡-战斗结算", "多倍奖励", 666},
    {"星历任务-加速", "加速", 90},
    {"体力获取", "体力获取", 70},
    {"商店-钻石宝箱", "解锁物品", 20},
    {"商店-免费宝箱", "解锁物品", 20},
    {"商店-额外道具", "解锁物品", 20},
    {"商店-免费道具", "解锁物品", 20},
    {"探索-增加探索次数", "复活", 40},
    {"探索-免费道具", "解锁物品", 40},
    {"探索-换一批", "抽奖", 40},
    {"探索-战斗结算", "多倍奖励", 666},
    {"探索-增加飞行棋次数", "复活", 40},
    {"在线-三倍", "多倍奖励", 110},
    {"关卡-自动挂机", "解锁物品", 666},
    {"主界面-运输船", "解锁物品", 10},
    {"挑战-防御塔宝箱", "抽奖", 130},
    {"关卡-芯片分裂", "解锁物品", 666},
    {nullptr, nullptr, 0},
    {"探索-增加走格子次数", "复活", 40},
    {"僚机-改装还原", "解锁物品", 60},
    {"无尽-换一批", "抽奖", 666},
    {"无尽-九选三", "抽奖", 666},
    {"BOSS-十二选九", "抽奖", 666},
    {"探索-延时双倍", "多倍奖励", 40},
}};

}  // namespace

const AdPlacement* FindAdPlacement(XqmAnalytics::eAdvType advType) {
    // A negative value becomes a huge index in the unsigned cast, so the one comparison rejects
    // both ends.
    const auto index = static_cast<std::size_t>(advType);
    if (index >= placements.size() || !placements[index].position) return nullptr;
    return &placements[index];
}
