// The screen ids. Each is also the asset id of the screen's template.
#pragma once

#include "engine/base/Enum.h"

// Gives each screen a number that other code can look up, so changing an order here changes ids. A
// member without a number is the previous one plus one: Main is 100002 and UIPausePanel 100009, so
// one more before UIStartLoading would share its 100010.
enum class EUIType {
    None = 0,
    Login = 100001,
    Main,
    Tips,
    MessageBox,
    TwiceConfirm,
    NetworkWaiting,
    Loading,
    UI_OverlayTips,
    UIPausePanel,
    UIStartLoading = 100010,
    TransitionsFade,
    UIResurrection,
    UIReward,
    UIAdvTV,
    UIMenu = 100015,
    UIBackPack,
    UIPlant,
    UIFarm,
    UIColletionTip,
    UIRandomEvent = 100020,
    UINotice,
    UILoading,
    UIRecall,
    UIPokeMFWProgress,
    UIIgnite,
    UICUUI,
};
NAME_ENUM(EUIType, None, Login, Main, Tips, MessageBox, TwiceConfirm, NetworkWaiting, Loading, UI_OverlayTips,
          UIPausePanel, UIStartLoading, TransitionsFade, UIResurrection, UIReward, UIAdvTV, UIMenu, UIBackPack, UIPlant,
          UIFarm, UIColletionTip, UIRandomEvent, UINotice, UILoading, UIRecall, UIPokeMFWProgress, UIIgnite, UICUUI)
