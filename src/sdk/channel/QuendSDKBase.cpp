/*
 * Supplies the answers a channel gives when it does not override them. The two NeedShow questions
 * depend on the channel id alone, and GoToATTSetting flips the same in-memory flag that
 * IsATTEnabled returns, without opening any settings.
 */
#include "sdk/channel/QuendSDKBase.h"

#include "app/AppManager.h"
#include "framework/logging/Logger.h"

std::string QuendSDKBase::pay_notifyUrlApi() { return "空"; }

void QuendSDKBase::ExitGame() { Logger::Log("QuendSDKBase.ExitGame"); }

bool QuendSDKBase::NeedShowATT() {
    if (AppManager::channelID == channelEnum::ios) return true;
    Logger::Log("===========不需要ATT=============");
    return false;
}

bool QuendSDKBase::NeedShowATTBtn() {
    if (AppManager::channelID == channelEnum::ios) return true;
    Logger::Log("===========不需要显示ATTBtn=============");
    return false;
}

bool QuendSDKBase::IsATTEnabled() { return IsEnableAtt; }

bool QuendSDKBase::GoToATTSetting() {
    Logger::Log("没有实现 ===========跳转到系统设置=============");
    IsEnableAtt = !IsEnableAtt;
    return false;
}

void QuendSDKBase::ATTRequestTracking() { Logger::Log("没有实现 ===========初次ATT弹窗============="); }
