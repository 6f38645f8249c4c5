// The placements of rewarded ads: where in the game an ad is offered.
#pragma once

#include "engine/base/Enum.h"

// Serves only as a scope for the enumeration and its names; ZqSDKManager, SDKBuryingPoint and the
// placement table all key on it.
class XqmAnalytics {
public:
    // The values run without gaps from None = 0 to ExploreDelayTaskDouble = 26, and
    // FindAdPlacement uses them as row numbers. A placement inserted or moved here needs the same
    // change in that table: AddPower is 5 and reads row 5.
    enum class eAdvType {
        None,
        ResurrectionAdv,
        RewardChange,
        DoubleRewardAdv,
        TaskSpeedUp,
        AddPower,
        ShopDiamondBox,
        ShopGearBox,
        RewardPanel,
        ShopGearFree,
        ExploreMainRefresh,
        ExploreStore,
        ExploreRefresh,
        ExploreJieSuan,
        ExploreLudoGame,
        OnLineDouble,
        AutoPlay,
        AirSupport,
        TowerShop,
        SplitDouble,
        RainbowChip,
        ExploreDiceGame,
        MiniShipRefit,
        RewardChangeEndLess,
        RewardChangeEndLessNine,
        RewardChangeBossTwelve,
        ExploreDelayTaskDouble,
    };
    friend NAME_ENUM(eAdvType, None, ResurrectionAdv, RewardChange, DoubleRewardAdv, TaskSpeedUp, AddPower,
                     ShopDiamondBox, ShopGearBox, RewardPanel, ShopGearFree, ExploreMainRefresh, ExploreStore,
                     ExploreRefresh, ExploreJieSuan, ExploreLudoGame, OnLineDouble, AutoPlay, AirSupport, TowerShop,
                     SplitDouble, RainbowChip, ExploreDiceGame, MiniShipRefit, RewardChangeEndLess,
                     RewardChangeEndLessNine, RewardChangeBossTwelve, ExploreDelayTaskDouble);
};
