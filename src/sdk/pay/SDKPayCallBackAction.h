// What a delivered purchase does in the game: event 888 with the pay type, whose listeners grant the items. The
// per-product hooks are here for the shop's boxes; the delivery itself calls none of them.
#pragma once

#include <map>
#include <string>

#include "config/tables/EIDCSVItem.h"
#include "config/tables/EIDCSVPaytype.h"
#include "framework/core/Singleton.h"

class SDKPayCallBackAction : public Corvane::Singleton<SDKPayCallBackAction> {
public:
    using Reward = std::map<EIDCSVItem, int>;

    float ConversionValue = 300;  // The money that one no-ads ticket is worth.

    void PaySucces_CallBack(EIDCSVPaytype payType, const std::string& parameter);
    // Adds the no-ads tickets that the box's price is worth, rounded up.
    void AddNoAdsTicket(EIDCSVPaytype type, Reward& reward) const;

    void Yuan_CallBack_Test();
    void MoneyBoxCallBack(const std::string& parameter);
    void Shop_GiftPack_CallBacl(EIDCSVPaytype) {}
    void WeekCard_CallBack() {}
    void MonthCard_CallBack() {}
    void BattlepassExp_Callback() {}
    void PushGift_CallBack(const std::string& parameter);
    void ActivityShopBuy_Callback(const std::string& parameter);
    void Battlepass_Callback();
    void GetPayReward_PostCallback(EIDCSVPaytype, const std::string&) {}
};
