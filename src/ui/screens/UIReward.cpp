#include "ui/screens/UIReward.h"

#include "engine/ui/Button.h"
#include "framework/logging/DebugUtil.h"
#include "ui/UIManager.h"
#include "ui/screens/UIAdvTv.h"

using namespace Engine;

void UIReward::OnEventListen() {
    ListenEngineEvent(Widget<Button>("CloseBtn")->onClick, [this] { Close(); });
    ListenEngineEvent(Widget<Button>("AgainBtn")->onClick, [this] { OnAgainClick(); });
}

void UIReward::OnAgainClick() {
    if (tempEnergy < energyDeduction) {
        UIManager::Instance().OpenUI<UIAdvTv>({UIAdvTv::OutOfEnergy});
        return Close();
    }
    tempEnergy -= energyDeduction;
    RkUtils::DebugUtil::Log(RkUtils::LogMask::CHANNEL7, "体力变化：{0}", tempEnergy);
}
