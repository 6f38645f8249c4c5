// The ids of the event bus. A comment gives the arguments of an event that has any. Ids that nothing raises yet are
// reserved for the screens and systems that they name.
#pragma once

namespace EventDefine {

// Plain integers, since the bus takes any id.
enum : int {
    OnPlayerLvChange = 1,
    OnPlayerExpChange = 2,
    OnPureIronChange = 3,
    OnPowerChange = 4,

    LoadingProgress = 100,
    OnNetTypeChange = 101,  // bool reachable
    OnAppPause = 102,       // bool paused

    BGMaskDown = 200,
    SkillDown = 201,
    OnTouchPressed = 202,
    OnTouchDown = 203,
    OnTouchUp = 204,

    OnLevelChanged = 300,
    OnSubLevelEnter = 301,
    OnSubLevelBegin = 302,
    OnSubLevelWin = 303,
    OnSubLevelLeave = 304,
    OnSubLevelReward = 305,
    OnLeaveAfterReward = 306,
    OnLevelFail = 307,
    EvHideVigenette = 308,
    OnSuccessEffect = 309,
    EVOpenVignette = 310,
    OnJieSuanOpen = 311,
    OnBeginLeaveAfterReward = 312,
    OnSubLevelResetCloud = 313,
    OnNextShip = 314,
    OnSubLeveltWasLoaded = 315,
    OnFinishAdenture = 316,
    OnSubLevelBeforeWin = 317,
    OnAdventureProcessorInit = 330,
    OnAdventureProcessorEnd = 331,

    OnNewShipUnlock = 400,
    OnShipStarLvUp = 401,
    OnAfterNewShipUnlock = 402,
    OnShipLevelLimitUp = 403,

    OnAdventureBtnPressed = 500,
    OnCurrentMapIndexChanged = 501,
    OnPopBossToggle = 504,
    OnEnterSublevel = 505,

    OnShipPropertyChanged = 600,
    OnShipAtkDefenceUpgrade = 601,

    OnDisplayingStageChaned = 700,

    OnGearAcquired = 801,
    OnGearImproved = 802,
    OnNewMiniShipAcquired = 804,
    OnPlayerLogin = 805,  // int day
    OnTaskDone = 806,
    OnPlayeExplore = 807,
    OnEnemyKilled = 808,
    OnSubLevelFinish = 809,
    OnCoinsAcquired = 810,
    OnTreasureBoxOpened = 811,
    OnAdFinished = 813,
    OnShipTransform = 814,
    OnMiniShipAcquired = 815,
    OnAchievementPointAcquired = 816,
    OnAchievementDone = 817,
    OnAchievemnetRewardStateChanged = 818,
    OnSubLevelCompleted = 819,
    OnOpenShopBox = 820,
    OnADVFinish = 821,
    OnDifferenceSSS = 822,
    OnAchievementRedPoint = 823,
    OnMiniShipMaxLv = 824,
    OnChallengeTrophyCountUp = 825,
    OnFirstChargeReward = 887,
    OnChargeSuccess = 888,  // EIDCSVPaytype payType

    OnMainMiniStateChange = 900,
    OnMainMiniTargetChange = 901,
    OnSubShieldReady = 902,
    OnMainShieldKeep = 903,
    OnMainShieldDefence = 904,

    OnGetGloryPointReward = 1000,
    OnGetGloryGoalReward = 1001,

    OnRedPoint = 1100,
    OnExploreRedPoint = 1101,
    OnShopRedPoint = 1102,
    OnShipRedPoint = 1103,
    OnBreakThroughRedPoint = 1104,
    OnGearRedPoint = 1105,
    OnGearItemRedPoint = 1106,
    OnMiniShipRedPoint = 1107,
    OnMiniShipItemRedPoint = 1108,
    OnAttackRedPoint = 1109,
    OnHPRedPoint = 1110,
    OnDiamondBoxRedPoint = 1111,
    OnFreeBoxRedPoint = 1112,
    OnTechologyRedPoint = 1113,
    OnLineRedPoint = 1114,
    OnExploreRewardPoint = 1115,
    OnGearMergeRedPoint = 1116,
    OnActivityRedPoint = 1117,
    OnInterspaceBoxRedPoint = 1118,
    OnMiniShipBoxRedPoint = 1119,
    OnMultiEnding = 1120,
    OnFirstChargeRewardRedPoint = 1121,
    OnPrivilegeDailyRewardRedPoint = 1122,
    OnHandBookRedPoint = 1123,
    OnMailRedPoint = 1129,
    OnChallengeRedPoint = 1130,
    OnChallengeBossRedPoint = 1131,
    OnChallengeActivityRedPoint = 1132,
    OnChallengeDefenseRecord = 1133,

    OnNeedFreshTips = 1200,
    OnBuffExcuteNeedTips = 1201,
    OnBuffRemoveTips = 1202,
    OnBuffExcuteNeedPopup = 1203,
    OnRemoveAllTips = 1204,

    OnResetLoading = 1300,  // Args::Null()

    OnExploreEndingReward = 1400,
    OnExploreEndingFinish = 1401,
    OnExploreTaskStart = 1402,
    OnExploreTaskFinish = 1403,
    OnExploreRewardBuff = 1404,

    OnAirSupportRewardChange = 1500,
    OnPushGiftChange = 1501,
    OnPrivilegeActivity = 1510,
    OnPrivilegeInactivity = 1511,
    OnPrivilegeReceiveReward = 1512,

    OnActivityDropCheck = 1600,
    OnActivityDropInit = 1601,
    OnActivityDropping = 1602,
    OnTreasureDropping = 1603,
    OnTreasureDropCheck = 1604,
    OnActivityExchange = 1610,
    OnActivityExchangeItemGet = 1611,

    MoneyShopBoxRedPoint = 1700,

    OnAdTicketUsed = 2000,

    OnBindAccount = 2100,
    OnBindAccountReward = 2101,

    OnResonanceConfirm = 2200,
    OnResonanceSuccess = 2201,
    OnResonanceUnlock = 2202,
    OnAddMoney = 2222,
    PlayMFWEndAnim = 2223,
    OnIgniteBtnActive = 2224,
    PlayBakedCornAnim = 2225,
};

}  // namespace EventDefine
