/*
 * Checks the analytics events that the game reports: which event goes out, with which keys and
 * values, and in what order. A test sets the state an event draws on, calls a sender of
 * SDKBuryingPoint, ZqSDKManager or SDKManager, and reads back what the publisher bridge recorded.
 * The records stay until ClearCalls, so it must come before a sender whose event is to be read
 * alone. The last test needs no running game, as it checks plain conversions from enum values to
 * names.
 */
#include <gmock/gmock.h>

#include "SdkFixture.h"
#include "app/AppManager.h"
#include "app/GlobalGameData.h"
#include "save/record/PlayeData.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ZqSDKManager.h"
#include "sdk/analytics/SDKBuryingPoint.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "support/Game.h"
#include "support/Harness.h"

namespace {

using Engine::Json;
using Scene = SDKBuryingPoint::Scene;
using Method = SDKBuryingPoint::Emethod;
using Guide = SDKBuryingPoint::guideTyoe;
using Ad = XqmAnalytics::eAdvType;
using Platform::PublisherBridge::ClearCalls;

class Analytics : public testing::Test {
protected:
    Analytics() {
        Testing::StartGame();
        // Drops whatever the start of the game has recorded, so a test sees its own events.
        ClearCalls();
    }

    // What the event sent, members in order, as JSON with the texts unescaped.
    static std::string Sent(const std::string& name) { return Testing::SentEvent1(name).dump(); }
};

// One row of the table: the call, the event it must send and the whole payload. The event is named
// separately because the call does not always tell it: the sign of an amount can decide between
// two events.
struct Case {
    std::function<void()> send;
    std::string name;
    std::string payload;
};

TEST_F(Analytics, EachEventCarriesItsKeysInOrder) {
    // The four members that open a payload sent from the shop, where play id and level are both
    // 20.
    const std::string common = R"("play_id":20,"play_lev":20,"max_play_id":0,"max_play_lev":0)";
    // The same four members for senders that are given no scene.
    const std::string zero = R"("play_id":0,"play_lev":0,"max_play_id":0,"max_play_lev":0)";
    // Senders with get_or_cost in their name choose the event by the sign of the amount: 0 items
    // go out as gt_get_item, -2 as gt_cost_item, and the minus stays in item_num. For coins the
    // sign also decides the method: with Method::ADV, 5 coins report 激励视频, but -5 report the
    // scene's text 商店界面. Send_gt_get_coins keeps its event whatever the sign, so -1 is still
    // gt_get_coins. An id that is no coin is named, as in 不是货币60001, and not refused. Scene::Game
    // gives play id 666 in some events and 0 in gt_mission_end.
    const Case cases[] = {
        {[] { SDKBuryingPoint::Send_gt_ad_button_show(Ad::ShopGearBox, Scene::Shop); }, "gt_ad_button_show",
         "{" + common +
             R"(,"ad_type":"激励视频","ad_position_type":"解锁物品","ad_position":"商店-免费宝箱","rit_id":731508413})"},
        {[] { SDKBuryingPoint::On_ShopGearBox_Click(); }, "gt_ad_button_click",
         "{" + common +
             R"(,"ad_type":"激励视频","ad_position_type":"解锁物品","ad_position":"商店-免费宝箱","rit_id":731508413})"},
        {[] { SDKBuryingPoint::Send_gt_guide(3, Guide::ShopGear, Scene::Shop); }, "gt_guide",
         "{" + common + R"(,"guide_id":303,"guide_name":"商店零件"})"},
        {[] { SDKBuryingPoint::Send_gt_start_play(true); }, "gt_start_play", "{" + zero + "}"},
        {[] { SDKBuryingPoint::Send_gt_end_play(1, 2, 3, 4, 5, true); }, "gt_end_play", "{" + zero + "}"},
        {[] { SDKBuryingPoint::Send_gt_revive(); }, "gt_revive", "{" + zero + R"(,"method":"观看激励广告"})"},
        {[] { SDKBuryingPoint::Send_gt_join_system(7, "系统", 8, "配件", "一", "二", "三", Scene::Shop); },
         "gt_join_system",
         "{" + common +
             R"(,"system_id":7,"system_name":"系统","accessory_id":8,"accessory_name":"配件","result_1":"一","result_2":"二","result_3":"三"})"},
        {[] { SDKBuryingPoint::Send_gt_item_select(1, 2, 3, 4); }, "gt_item_select",
         "{" + zero + R"(,"get_item1_id":1,"show_item1_id":2,"show_item2_id":3,"show_item3_id":4})"},
        {[] { SDKBuryingPoint::Send_gt_get_or_cost_item("9", "种子", "道具", "1", 0, "白", "一", Scene::Shop); },
         "gt_get_item",
         "{" + common +
             R"(,"item_id":"9","item_name":"种子","item_type":"道具","item_lev":"1","method":"商店界面","item_num":0,"item_qua":"白","item_stage":"一"})"},
        {[] { SDKBuryingPoint::Send_gt_get_or_cost_item("9", "种子", "道具", "1", -2, "白", "一", Scene::Shop); },
         "gt_cost_item",
         "{" + common +
             R"(,"item_id":"9","item_name":"种子","item_type":"道具","item_lev":"1","method":"商店界面","item_num":-2,"item_qua":"白","item_stage":"一"})"},
        {[] { SDKBuryingPoint::Send_gt_item_levelup(9, "种子", "道具", 1, 2, "白", "一", Scene::Shop); },
         "gt_item_levelup",
         "{" + common +
             R"(,"item_id":9,"item_name":"种子","item_type":"道具","item_lev":1,"item_aflev":2,"item_qua":"白","item_stage":"一"})"},
        {[] { SDKBuryingPoint::Send_gt_get_or_cost_coins(EIDCSVItem::Coin, 5, 50, Scene::Shop, Method::ADV); },
         "gt_get_coins", "{" + common + R"(,"method":"激励视频","coin_type":"金币","coin_num":5,"coin_left":50})"},
        {[] { SDKBuryingPoint::Send_gt_get_or_cost_coins(EIDCSVItem::Coin, -5, 45, Scene::Shop, Method::ADV); },
         "gt_cost_coins", "{" + common + R"(,"method":"商店界面","coin_type":"金币","coin_num":-5,"coin_left":45})"},
        {[] { SDKBuryingPoint::Send_gt_get_coins(EIDCSVItem::Diamond, -1, 4, Scene::Shop, Method::ADVGameFail); },
         "gt_get_coins",
         "{" + common + R"(,"method":"游戏成功看广告","coin_type":"钻石","coin_num":-1,"coin_left":4})"},
        {[] { SDKBuryingPoint::Send_gt_cost_coins(static_cast<EIDCSVItem>(60001), 3, 1, Scene::Shop); },
         "gt_cost_coins",
         "{" + common + R"(,"method":"商店界面","coin_type":"不是货币60001","coin_num":3,"coin_left":1})"},
        {[] { SDKBuryingPoint::Send_gt_shoptrade("商店", "道具", "种子", 2, "金币", 30, Scene::Game); }, "gt_shoptrade",
         R"({"play_id":666,"play_lev":666,"max_play_id":0,"max_play_lev":0,"shop_type":"商店","item_type":"道具","item_name":"种子","item_num":2,"coin_type":"金币","coin_num":30})"},
        {[] { SDKBuryingPoint::Send_gt_mission_end("日常", 4, "收菜", 2, Scene::Game); }, "gt_mission_end",
         R"({"play_id":0,"play_lev":0,"max_play_id":0,"max_play_lev":0,"mission_type":"日常","mission_id":4,"mission_name":"收菜","mission_lev":2})"},
        {[] { SDKBuryingPoint::Send_gt_mission_reward("日常", 4, "收菜", 2, Scene::Game); }, "gt_mission_reward",
         R"({"play_id":666,"play_lev":666,"max_play_id":0,"max_play_lev":0,"mission_type":"日常","mission_id":4,"mission_name":"收菜","mission_lev":2})"},
        {[] { SDKBuryingPoint::SendV3_gt_get_coins("金币", "测试", 1, 2); }, "text",
         "{" + zero + R"(,"coin_type":"金币","method":"测试","coin_num":1,"coin_left":2})"},
        {[] { ZqSDKManager::Instance().SendV3_LoadAD(); }, "gt_ad_request",
         R"({"play_id":707,"play_lev":707,"max_play_id":0,"max_play_lev":0,"ad_type":"激励视频","rit_id":731508413})"},
        {[] { ZqSDKManager::Instance().SendV3_LoadADCallBack(-5); }, "gt_ad_send",
         R"({"play_id":707,"play_lev":707,"max_play_id":0,"max_play_lev":0,"ad_type":"激励视频","rit_id":731508413,"ad_code":"-5"})"},
        {[] { ZqSDKManager::Instance().SendV3_ad_show(); }, "gt_ad_show",
         R"({"play_id":707,"play_lev":707,"max_play_id":0,"max_play_lev":0,"ad_type":"激励视频","ad_position_type":"error_ad_position_type","ad_position":"error_ad_position","rit_id":731508413,"rit_scene":0})"},
        {[] { ZqSDKManager::Instance().SendV3_ad_show_end(false, true, true); }, "gt_ad_show_end",
         R"({"play_id":707,"play_lev":707,"max_play_id":0,"max_play_lev":0,"ad_type":"激励视频","ad_position_type":"error_ad_position_type","ad_position":"error_ad_position","result":"失败","rit_id":731508413})"},
        {[] {
             // The channel decides the form of a purchase report; under ks it is an event with the
             // amount and one more member. The channel is global, so this row stands last and
             // cannot affect the others.
             AppManager::channelID = channelEnum::ks;
             SDKManager::Instance().OnEventPurchase("Shop_6box_6", "丰收小礼包", "shop_6box_6", 1, "支付渠道", "CN",
                                                    false, 6);
         },
         "purchase", R"({"amount":6,"growth_deepevent":1})"},
    };
    for (const Case& row : cases) {
        // Some rows send the same event as an earlier one, such as gt_get_coins, so the records
        // are cleared for each row.
        ClearCalls();
        row.send();
        EXPECT_EQ(Sent(row.name), row.payload) << row.name;
    }
}

TEST_F(Analytics, TheStartReportTellsWhoPlaysAndHowMuch) {
    PlayeData::Instance().Uid = 12;
    PlayeData::Instance().PlayerName = "小农";
    // These three counters travel as texts, in extra_1 to extra_3 in this order, while user_id
    // stays a number.
    GlobalGameData::Instance().adWathcedTime = 3;
    GlobalGameData::Instance().Day = 4;
    GlobalGameData::Instance().onlineUninterrupted = 2;
    SDKManager::Instance().EnterGame();
    EXPECT_EQ(
        Sent("gt_init_info"),
        R"({"user_id":12,"user_name":"小农","play_id":10,"play_lev":10,"max_play_id":0,"max_play_lev":0,"extra_1":"3","extra_2":"4","extra_3":"2"})");
}

TEST_F(Analytics, ASharedImageIsCountedEvenWithoutText) {
    // A shared text that is empty sends no event at all.
    SDKManager::Instance().VXShareText("丰收", "");
    EXPECT_TRUE(Testing::SentEvents().empty());
    // The title 丰收 becomes system_name and the empty text becomes accessory_name; the file name is
    // not reported.
    SDKManager::Instance().VXShareImage("farm.png", "丰收", "");
    EXPECT_EQ(
        Sent("gt_join_system"),
        R"({"play_id":200,"play_lev":200,"max_play_id":0,"max_play_lev":0,"system_id":400,"system_name":"丰收","accessory_id":0,"accessory_name":"","result_1":"分享","result_2":"","result_3":""})");
}

TEST_F(Analytics, TravelsAsPrintableAscii) {
    SDKBuryingPoint::Send_gt_join_system(1, "游戏中", 0, "", "\"q\"\n", "", "", Scene::Game);
    // Takes the text as it was sent. Sent() would show the characters unescaped and hide what is
    // tested here.
    const std::string text = Testing::SentEvents("gt_join_system").at(0).text;
    EXPECT_THAT(text, testing::HasSubstr(R"("system_name":"\u6E38\u620F\u4E2D")"));
    EXPECT_THAT(text, testing::HasSubstr(R"("result_1":"\"q\"\u000A")"));
}

TEST_F(Analytics, AnAdUnitThatIsNoNumberKeepsTheAdEventsBack) {
    Testing::ExpectErrors({"is no 32-bit number"});
    // The ad unit is a text that has to become the number rit_id. These fail in different ways:
    // nothing to read, letters after the digits, a space in front, and a value beyond 32 bits,
    // whose limit is 4294967295 even without a sign.
    for (const std::string unit : {"", "7315x", " 731", "99999999999"}) {
        VexaPimaruChina::Require().PIMARU_REWARDID = unit;
        // The log is cleared along with the calls, because the errors are counted anew for each
        // unit.
        Testing::ClearLog();
        ClearCalls();
        ZqSDKManager::Instance().SendV3_LoadAD();
        ZqSDKManager::Instance().SendV3_ad_show();
        SDKBuryingPoint::Show_Power_Btn();
        // The guide event carries no ad unit and must still go out. So each round gives one event,
        // and three errors from the three ad events held back above.
        SDKBuryingPoint::Send_gt_guide(1, Guide::ShipUp, Scene::Main);
        EXPECT_THAT(Testing::SentEvents(), testing::SizeIs(1)) << unit;
        EXPECT_THAT(Testing::Errors(), testing::SizeIs(3)) << unit;
    }
}

TEST_F(Analytics, TheAdEventsTakeTheSceneOfTheAdBeingShown) {
    // The event takes its scene from this shared field, not from an argument. In the table above,
    // where no row sets the field directly, the same event carries 707.
    ZqSDKManager::Instance().curAdvType = Ad::AddPower;
    ZqSDKManager::Instance().SendV3_LoadAD();
    EXPECT_EQ(Testing::SentEvent1("gt_ad_request")["play_id"], 70);

    // Without this, two gt_ad_request events would be on record for the second check.
    ClearCalls();
    ZqSDKManager::Instance().curAdvType = Ad::ResurrectionAdv;
    ZqSDKManager::Instance().SendV3_LoadAD();
    // The revival ad belongs to no fixed scene and reports the current map instead.
    EXPECT_EQ(Testing::SentEvent1("gt_ad_request")["play_id"], SDKManager::CurMapID());
}

TEST(AnalyticsTexts, NameScenesMethodsGuidesAndCoins) {
    EXPECT_EQ(SDKBuryingPoint::ScenceIDGetString(Scene::LandReward), "LandReward");
    // A scene without a name comes out as its number, as does the guide 7 below. An unknown method
    // instead gives the same "_emethod" as None.
    EXPECT_EQ(SDKBuryingPoint::ScenceIDGetString(static_cast<Scene>(999)), "999");
    EXPECT_EQ(SDKBuryingPoint::ScenceIDGetString(Scene::Game), "游戏中");
    EXPECT_EQ(SDKBuryingPoint::EmethohToString(Method::None), "_emethod");
    EXPECT_EQ(SDKBuryingPoint::EmethohToString(static_cast<Method>(9)), "_emethod");
    EXPECT_EQ(SDKBuryingPoint::GetGuideString(static_cast<Guide>(7)), "7");
    EXPECT_EQ(SDKBuryingPoint::ItemIDToString(EIDCSVItem::SuperCoin), "超大金币");
    EXPECT_EQ(SDKBuryingPoint::AdvTypeToScienceID(Ad::RainbowChip), Scene::None);
    // 27 is cast from a plain number and falls back to Scene::None, just as RainbowChip does.
    EXPECT_EQ(SDKBuryingPoint::AdvTypeToScienceID(static_cast<Ad>(27)), Scene::None);
    EXPECT_EQ(ZqSDKManager::Get_ad_position(Ad::ExploreDelayTaskDouble), "探索-延时双倍");
    EXPECT_EQ(ZqSDKManager::Get_ad_position_type(Ad::None), "error_ad_position_type");
}

}  // namespace
