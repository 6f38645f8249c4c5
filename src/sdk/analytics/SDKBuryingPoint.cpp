/*
 * Builds the payload of each game event and sends it. A Send_ method passes an event name and a
 * lambda to Send, which runs the lambda at once, writes the result as ASCII JSON and gives it to
 * ZqSDKManager. The lambdas can therefore capture arguments by reference. Payloads start with the
 * four play keys from ZeroPlay, ScenePlay or PlainScenePlay, and the helpers above the class
 * methods add the keys that several events share. No state is kept between events.
 */
#include "sdk/analytics/SDKBuryingPoint.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "sdk/ads/ZqSDKManager.h"
#include "sdk/analytics/AdPlacements.h"
#include "sdk/analytics/AsciiJson.h"

using Engine::Json;
using Scene = SDKBuryingPoint::Scene;

namespace {

constexpr char RewardedVideo[] = "激励视频";

// The two maximum keys are 0 in all events built here; the ad events of ZqSDKManager fill them
// with the player's real progress.
Json Play(int playId, int playLev) {
    return {{"play_id", playId}, {"play_lev", playLev}, {"max_play_id", 0}, {"max_play_lev", 0}};
}

// Shared by the show and click events, so the two differ only in name. RitId throws for a unit
// that is not a number, and Send then drops the event. For scene Game the play keys are 0 here,
// where the events of ZqSDKManager carry the map and level.
Json AdButton(SDKBuryingPoint::eAdvType adType, Scene scene) {
    Json json = SDKBuryingPoint::ScenePlay(scene);
    json["ad_type"] = RewardedVideo;
    json["ad_position_type"] = ZqSDKManager::Get_ad_position_type(adType);
    json["ad_position"] = ZqSDKManager::Get_ad_position(adType);
    json["rit_id"] = ZqSDKManager::Instance().RitId();
    return json;
}

// The id and level go out as strings, and only item_num is a number. The method key is not a
// parameter: it is the text of the scene.
Json Item(std::string_view item_id, std::string_view item_name, std::string_view item_type, std::string_view item_lev,
          int item_num, std::string_view item_qua, std::string_view item_stage, Scene scene) {
    Json json = SDKBuryingPoint::ScenePlay(scene);
    json["item_id"] = item_id;
    json["item_name"] = item_name;
    json["item_type"] = item_type;
    json["item_lev"] = item_lev;
    json["method"] = SDKBuryingPoint::ScenceIDGetString(scene);
    json["item_num"] = item_num;
    json["item_qua"] = item_qua;
    json["item_stage"] = item_stage;
    return json;
}

// The caller supplies the method text, because coins gained may name how they were earned while
// coins spent name the scene.
Json Coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene, std::string method) {
    Json json = SDKBuryingPoint::ScenePlay(scene);
    json["method"] = std::move(method);
    json["coin_type"] = SDKBuryingPoint::ItemIDToString(coin_type);
    json["coin_num"] = coin_num;
    json["coin_left"] = coin_left;
    return json;
}

// Takes a payload that already has its play keys, which lets each caller choose between ScenePlay
// and PlainScenePlay.
Json Mission(Json json, std::string_view mission_type, int mission_id, std::string_view mission_name, int mission_lev) {
    json["mission_type"] = mission_type;
    json["mission_id"] = mission_id;
    json["mission_name"] = mission_name;
    json["mission_lev"] = mission_lev;
    return json;
}

}  // namespace

std::string SDKBuryingPoint::ScenceIDGetString(Scene scene) {
    switch (scene) {
        case Scene::Main: return "主界面";
        case Scene::Shop: return "商店界面";
        case Scene::Ship: return "战机界面";
        case Scene::Explore: return "探索界面";
        case Scene::ShipInfo: return "战机详情";
        case Scene::MiniShip: return "僚机界面";
        case Scene::Power: return "体力界面";
        case Scene::Gear: return "零件界面";
        case Scene::Task: return "任务界面";
        case Scene::Glory: return "荣耀界面";
        case Scene::OnLine: return "在线界面";
        case Scene::Science: return "科技界面";
        case Scene::Challenge: return "挑战界面";
        case Scene::Achievement: return "成就界面";
        case Scene::SublevelReward: return "章节奖励界面";
        case Scene::CDKey: return "CDKey界面";
        case Scene::AirSupport: return "空投界面";
        case Scene::TowerInfo: return "防御塔详情界面";
        case Scene::Activity: return "活动界面";
        case Scene::NewHand: return "新手引导";
        case Scene::Game: return "游戏中";
        // Reached by LandReward, SLGGame and None, which go out under their English names.
        default: return Engine::EnumName(scene);
    }
}

std::string SDKBuryingPoint::EmethohToString(Emethod method) {
    switch (method) {
        case Emethod::GameSuccess: return "游戏通关";
        case Emethod::GameFail: return "游戏失败";
        case Emethod::ADV: return "激励视频";
        case Emethod::ADVGameSuccess: return "游戏成功看广告";
        case Emethod::ADVGameFail: return "游戏成功看广告";
        // None ends here, but the coin events test for None first and use the scene's text
        // instead.
        default: return "_emethod";
    }
}

std::string SDKBuryingPoint::GetGuideString(guideTyoe guide) {
    switch (guide) {
        case guideTyoe::MinishipEquit: return "僚机安装";
        case guideTyoe::ShipUp: return "战机升级";
        case guideTyoe::ShopGear: return "商店零件";
        case guideTyoe::TitleSkip: return "片头跳过";
        case guideTyoe::Revive: return "复活";
        // For a value outside the enumeration, so the event still tells which number was passed.
        default: return std::to_string(static_cast<int>(guide));
    }
}

std::string SDKBuryingPoint::ItemIDToString(EIDCSVItem itemId) {
    switch (itemId) {
        case EIDCSVItem::Coin: return "金币";
        case EIDCSVItem::ArchievementPoint: return "成就点";
        case EIDCSVItem::BigCoin: return "大金币";
        case EIDCSVItem::Diamond: return "钻石";
        case EIDCSVItem::TradeCoin: return "贸易币";
        case EIDCSVItem::MediumCoin: return "中金币";
        case EIDCSVItem::SuperCoin: return "超大金币";
        // The text means "not a currency" and is followed by the id, so an unexpected item can
        // still be identified in the event.
        default: return "不是货币" + std::to_string(static_cast<int>(itemId));
    }
}

// The scene is stored in the table as a plain int and cast back, so each number there must be one
// of the enumerators: AddPower has 70, which is Power. None and RainbowChip give Scene::None.
Scene SDKBuryingPoint::AdvTypeToScienceID(eAdvType advType) {
    const AdPlacement* placement = FindAdPlacement(advType);
    return placement ? static_cast<Scene>(placement->scene) : Scene::None;
}

Json SDKBuryingPoint::ZeroPlay() { return Play(0, 0); }

Json SDKBuryingPoint::ScenePlay(Scene scene) {
    // Shop gives 20 for both keys, while Game gives 0 instead of 666.
    const int id = scene == Scene::Game ? 0 : static_cast<int>(scene);
    return Play(id, id);
}

Json SDKBuryingPoint::PlainScenePlay(Scene scene) { return Play(static_cast<int>(scene), static_cast<int>(scene)); }

void SDKBuryingPoint::Send(std::string_view eventName, const std::function<Json()>& build, std::string_view logPrefix) {
    // Stays empty if building or writing throws, since the assignment happens only after both
    // succeed. SendMarkPointEventV3 sends nothing for an empty payload, so no early return is
    // needed.
    std::string payload;
    try {
        payload = AsciiJson::Write(build());
    } catch (const std::exception& error) {
        Logger::LogError(Engine::EscapeControls(error.what()));
    }
    // Logged before sending, so the payload is on record even if the publisher's call fails. After
    // a failed build this line shows the prefix alone.
    if (!logPrefix.empty()) Logger::Log(std::string(logPrefix) + Engine::EscapeControls(payload));
    ZqSDKManager::Instance().SendMarkPointEventV3(eventName, payload);
}

void SDKBuryingPoint::Send_gt_ad_button_show(eAdvType adType, Scene scene) {
    Send(ZqSDKManager::gt_ad_button_show, [&] { return AdButton(adType, scene); });
}

void SDKBuryingPoint::Send_gt_ad_button_click(eAdvType adType, Scene scene) {
    Send(ZqSDKManager::gt_ad_button_click, [&] { return AdButton(adType, scene); });
}

void SDKBuryingPoint::Send_gt_guide(int guide_id, guideTyoe guide, Scene scene) {
    Send(gt_guide, [&] {
        Json json = ScenePlay(scene);
        // Each guide gets its own hundred, starting at 100: step 3 of ShopGear, whose value is 2,
        // becomes 3 + 200 + 100 = 303. Steps must stay within 0 to 99, or they run into the next
        // guide's range.
        json["guide_id"] = guide_id + static_cast<int>(guide) * 100 + 100;
        json["guide_name"] = GetGuideString(guide);
        return json;
    });
}

// ZeroPlay itself serves as the builder, so the payload is the four play keys, all 0.
void SDKBuryingPoint::Send_gt_start_play(bool /*iscontinue*/) { Send(gt_start_play, ZeroPlay); }

void SDKBuryingPoint::Send_gt_end_play(int, int, int, int, int, bool) { Send(gt_end_play, ZeroPlay); }

void SDKBuryingPoint::Send_gt_revive() {
    Send(gt_revive, [] {
        Json json = ZeroPlay();
        // A fixed text saying that the revive came from watching a rewarded ad.
        json["method"] = "观看激励广告";
        return json;
    });
}

void SDKBuryingPoint::Send_gt_join_system(int system_id, std::string_view system_name, int accessory_id,
                                          std::string_view accessory_name, std::string_view result_1,
                                          std::string_view result_2, std::string_view result_3, Scene scene) {
    Send(gt_join_system, [&] {
        Json json = ScenePlay(scene);
        json["system_id"] = system_id;
        json["system_name"] = system_name;
        json["accessory_id"] = accessory_id;
        json["accessory_name"] = accessory_name;
        json["result_1"] = result_1;
        json["result_2"] = result_2;
        json["result_3"] = result_3;
        return json;
    });
}

void SDKBuryingPoint::Send_gt_item_select(int get_item1_id, int show_item1_id, int show_item2_id, int show_item3_id) {
    Send(gt_item_select, [&] {
        // Not tied to a scene, so the play keys are 0. The chosen item comes first, then the three
        // that were offered.
        Json json = ZeroPlay();
        json["get_item1_id"] = get_item1_id;
        json["show_item1_id"] = show_item1_id;
        json["show_item2_id"] = show_item2_id;
        json["show_item3_id"] = show_item3_id;
        return json;
    });
}

void SDKBuryingPoint::Send_gt_get_or_cost_item(std::string_view item_id, std::string_view item_name,
                                               std::string_view item_type, std::string_view item_lev, int item_num,
                                               std::string_view item_qua, std::string_view item_stage, Scene scene) {
    // The sign picks the event and stays in the payload: -3 goes out as gt_cost_item with item_num
    // -3. Zero counts as a gain.
    Send(item_num < 0 ? gt_cost_item : gt_get_item,
         [&] { return Item(item_id, item_name, item_type, item_lev, item_num, item_qua, item_stage, scene); });
}

void SDKBuryingPoint::Send_gt_get_item(std::string_view item_id, std::string_view item_name, std::string_view item_type,
                                       std::string_view item_lev, int item_num, std::string_view item_qua,
                                       std::string_view item_stage, Scene scene) {
    // The name is fixed here, whatever the sign of item_num.
    Send(gt_get_item,
         [&] { return Item(item_id, item_name, item_type, item_lev, item_num, item_qua, item_stage, scene); });
}

void SDKBuryingPoint::Send_gt_cost_item(std::string_view item_id, std::string_view item_name,
                                        std::string_view item_type, std::string_view item_lev, int item_num,
                                        std::string_view item_qua, std::string_view item_stage, Scene scene) {
    Send(gt_cost_item,
         [&] { return Item(item_id, item_name, item_type, item_lev, item_num, item_qua, item_stage, scene); });
}

void SDKBuryingPoint::Send_gt_item_levelup(int item_id, std::string_view item_name, std::string_view item_type,
                                           int item_lev, int item_aflev, std::string_view item_qua,
                                           std::string_view item_stage, Scene scene) {
    Send(gt_item_levelup, [&] {
        Json json = ScenePlay(scene);
        // Unlike in the get and cost events, the id and both levels are numbers; item_lev is the
        // level before and item_aflev the one after.
        json["item_id"] = item_id;
        json["item_name"] = item_name;
        json["item_type"] = item_type;
        json["item_lev"] = item_lev;
        json["item_aflev"] = item_aflev;
        json["item_qua"] = item_qua;
        json["item_stage"] = item_stage;
        return json;
    });
}

void SDKBuryingPoint::Send_gt_get_or_cost_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene,
                                                Emethod emethod) {
    // Zero counts as a gain, as it does for items.
    const bool gets = coin_num >= 0;
    Send(gets ? gt_get_coins : gt_cost_coins, [&] {
        // A cost ignores the method: -50 coins in Shop with Emethod::ADV gives gt_cost_coins with
        // the shop's text. The same call with 50 gives gt_get_coins with the text for ADV.
        const bool byMethod = gets && emethod != Emethod::None;
        return Coins(coin_type, coin_num, coin_left, scene,
                     byMethod ? EmethohToString(emethod) : ScenceIDGetString(scene));
    });
}

void SDKBuryingPoint::Send_gt_get_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene,
                                        Emethod emethod) {
    Send(gt_get_coins, [&] {
        // Same choice of text as in the combined method, but the event name does not depend on the
        // sign.
        return Coins(coin_type, coin_num, coin_left, scene,
                     emethod != Emethod::None ? EmethohToString(emethod) : ScenceIDGetString(scene));
    });
}

void SDKBuryingPoint::Send_gt_cost_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene) {
    Send(gt_cost_coins, [&] { return Coins(coin_type, coin_num, coin_left, scene, ScenceIDGetString(scene)); });
}

void SDKBuryingPoint::Send_gt_shoptrade(std::string_view shop_type, std::string_view item_type,
                                        std::string_view item_name, int item_num, std::string_view coin_type,
                                        int coin_num, Scene scene) {
    Send(
        gt_shoptrade,
        [&] {
            // A trade inside a level carries 666 in both play keys, where ScenePlay would give 0.
            Json json = PlainScenePlay(scene);
            json["shop_type"] = shop_type;
            json["item_type"] = item_type;
            json["item_name"] = item_name;
            json["item_num"] = item_num;
            json["coin_type"] = coin_type;
            json["coin_num"] = coin_num;
            return json;
        },
        "Send_gt_shoptrade: ");
}

void SDKBuryingPoint::Send_gt_mission_end(std::string_view mission_type, int mission_id, std::string_view mission_name,
                                          int mission_lev, Scene scene) {
    Send(
        gt_mission_end, [&] { return Mission(ScenePlay(scene), mission_type, mission_id, mission_name, mission_lev); },
        "Send_gt_mission_end: ");
}

void SDKBuryingPoint::Send_gt_mission_reward(std::string_view mission_type, int mission_id,
                                             std::string_view mission_name, int mission_lev, Scene scene) {
    Send(
        gt_mission_reward,
        [&] { return Mission(PlainScenePlay(scene), mission_type, mission_id, mission_name, mission_lev); },
        "Send_gt_mission_reward: ");
}

void SDKBuryingPoint::SendV3_gt_get_coins(std::string_view coin_type, std::string_view method, int coin_num,
                                          int coin_left) {
    // Goes out under the name "text", which keeps it apart from the real gt_get_coins events. The
    // coin type and method are the caller's own texts, not looked up in the tables.
    Send(Test, [&] {
        Json json = ZeroPlay();
        json["coin_type"] = coin_type;
        json["method"] = method;
        json["coin_num"] = coin_num;
        json["coin_left"] = coin_left;
        return json;
    });
}
