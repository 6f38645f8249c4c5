/*
 * Announces a delivered purchase as an event that carries only its pay type, and converts a box's
 * price into no-ads tickets. The money box, push gift and activity shop hooks parse their
 * parameter as JSON but keep nothing from it.
 */
#include "sdk/pay/SDKPayCallBackAction.h"

#include <cmath>

#include "engine/base/Json.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "sdk/pay/SDKPay.h"
#include "ui/messages/MessageManager.h"

void SDKPayCallBackAction::PaySucces_CallBack(EIDCSVPaytype payType, const std::string& /*parameter*/) {
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnChargeSuccess, {payType});
    Logger::LogWarning("PaySucces_CallBack  +" + Engine::EnumName(payType));
}

void SDKPayCallBackAction::AddNoAdsTicket(EIDCSVPaytype type, Reward& reward) const {
    const float money = static_cast<float>(SDKPay::GetCurEIDCSVPaytypeMoney(type));
    // With 300 per ticket, a price of 301 gives ceil(1.003) = 2 tickets and a price of 0 gives
    // none. operator[] starts a missing entry at 0, so tickets already in the reward are kept.
    reward[EIDCSVItem::NoAdsTicket] += static_cast<int>(std::ceil(money / ConversionValue));
}

void SDKPayCallBackAction::Yuan_CallBack_Test() {
    Logger::LogError("这是测试用发货回调！！！！！！！！！！！！！！！");
}

void SDKPayCallBackAction::MoneyBoxCallBack(const std::string& parameter) {
    const Engine::Json json = Engine::ParseJson(parameter);
    Engine::JsonAs<int>(json.at("Id"));
    Engine::JsonAs<int>(json.at("MoneyBoxType"));
}

void SDKPayCallBackAction::PushGift_CallBack(const std::string& parameter) { Engine::ParseJson(parameter); }

void SDKPayCallBackAction::ActivityShopBuy_Callback(const std::string& parameter) { Engine::ParseJson(parameter); }

void SDKPayCallBackAction::Battlepass_Callback() { MessageManager::Instance().AddTips("购买成功！"); }
