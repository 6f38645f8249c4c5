// The game's analytics events: one builder for each, and the tables that turn ids into the texts the events carry.
// Every event goes out through ZqSDKManager::SendMarkPointEventV3. A payload that cannot be built is logged and not
// sent; nothing here reaches the caller. Main thread only.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "config/tables/EIDCSVItem.h"
#include "engine/base/Enum.h"
#include "engine/base/Json.h"
#include "sdk/ads/XqmAnalytics.h"

// Static throughout, with no data of its own, so events can be sent in any order and need no
// set-up here. Callers use the Send_ methods or the button shortcuts; ZqSDKManager builds its own
// payloads and passes them to Send. What Send needs at run time comes from the ZqSDKManager
// singleton.
class SDKBuryingPoint {
public:
    using eAdvType = XqmAnalytics::eAdvType;

    // The screen or context of an event.
    enum class BuryingPointScenceID {
        // These numbers leave the game as play_id and play_lev, and the placement table repeats
        // them as plain ints. Changing one changes the reported data and needs the same change in
        // that table.
        Main = 10,
        Shop = 20,
        Ship = 30,
        Explore = 40,
        ShipInfo = 50,
        MiniShip = 60,
        Power = 70,
        Gear = 80,
        Task = 90,
        Glory = 100,
        OnLine = 110,
        Science = 120,
        Challenge = 130,
        Achievement = 140,
        SublevelReward = 150,
        CDKey = 160,
        AirSupport = 170,
        TowerInfo = 180,
        LandReward = 190,
        Activity = 200,
        SLGGame = 210,
        NewHand = 555,
        // The scene that the play keys treat apart: ScenePlay writes 0 for it, and the ad events
        // of ZqSDKManager write the current map and level.
        Game = 666,
        // The answer for a placement without a table row, so such an event carries 707 as its
        // scene instead of failing.
        None = 707,
    };
    // Supplies the names that ScenceIDGetString falls back on; a new scene belongs in this list
    // too, or its text would be only a number.
    friend NAME_ENUM(BuryingPointScenceID, Main, Shop, Ship, Explore, ShipInfo, MiniShip, Power, Gear, Task, Glory,
                     OnLine, Science, Challenge, Achievement, SublevelReward, CDKey, AirSupport, TowerInfo, LandReward,
                     Activity, SLGGame, NewHand, Game, None);
    using Scene = BuryingPointScenceID;

    // How coins were come by.
    enum class Emethod { None, GameSuccess, GameFail, ADV, ADVGameSuccess, ADVGameFail };
    // The order matters: each value is multiplied by 100 in the guide_id of the event. New guides
    // belong at the end, because inserting one would shift the ids of those after it.
    enum class guideTyoe { MinishipEquit, ShipUp, ShopGear, TitleSkip, Revive };

    // The value is "text", and that is the event name SendV3_gt_get_coins sends.
    static constexpr char Test[] = "text";
    // The event names as they are sent; renaming a value starts a new event on the receiving side.
    static constexpr char gt_guide[] = "gt_guide";
    static constexpr char gt_start_play[] = "gt_start_play";
    static constexpr char gt_end_play[] = "gt_end_play";
    static constexpr char gt_revive[] = "gt_revive";
    static constexpr char gt_join_system[] = "gt_join_system";
    static constexpr char gt_item_select[] = "gt_item_select";
    static constexpr char gt_get_item[] = "gt_get_item";
    static constexpr char gt_cost_item[] = "gt_cost_item";
    static constexpr char gt_item_levelup[] = "gt_item_levelup";
    static constexpr char gt_get_coins[] = "gt_get_coins";
    static constexpr char gt_cost_coins[] = "gt_cost_coins";
    static constexpr char gt_shoptrade[] = "gt_shoptrade";
    static constexpr char gt_mission_end[] = "gt_mission_end";
    static constexpr char gt_mission_reward[] = "gt_mission_reward";

    // Texts. A scene without a text of its own gives its name, and an unknown one its decimal digits.
    static std::string ScenceIDGetString(Scene scene);
    // Has no text for None, so test for it before calling.
    static std::string EmethohToString(Emethod method);
    static std::string GetGuideString(guideTyoe guide);
    // Meant for currencies; other ids give a text that says so and ends in the number.
    static std::string ItemIDToString(EIDCSVItem itemId);
    // Links a placement to the screen it belongs to, which the shortcuts below and the ad events
    // use as their scene.
    static Scene AdvTypeToScienceID(eAdvType advType);
    static int GetMapID(int /*plotlineID*/) { return -1; }

    // Takes the scene from the caller, for a button that appears on a screen other than its
    // placement's own; Show_ADV_Btn fills it in from the table.
    static void Send_gt_ad_button_show(eAdvType adType, Scene scene);
    static void Send_gt_ad_button_click(eAdvType adType, Scene scene);
    // guide_id is the step within the guide and is shifted before sending, so pass the small
    // number and not the combined one.
    static void Send_gt_guide(int guide_id, guideTyoe guide, Scene scene);
    static void Send_gt_start_play(bool iscontinue);
    static void Send_gt_end_play(int score, int duration, int kill_num, int percentage, int skill_times,
                                 bool iscontinue);
    static void Send_gt_revive();
    static void Send_gt_join_system(int system_id, std::string_view system_name, int accessory_id,
                                    std::string_view accessory_name, std::string_view result_1,
                                    std::string_view result_2, std::string_view result_3, Scene scene);
    static void Send_gt_item_select(int get_item1_id, int show_item1_id, int show_item2_id, int show_item3_id);
    // Chooses between the next two events by the sign of item_num, so pass a negative amount for
    // items spent.
    static void Send_gt_get_or_cost_item(std::string_view item_id, std::string_view item_name,
                                         std::string_view item_type, std::string_view item_lev, int item_num,
                                         std::string_view item_qua, std::string_view item_stage, Scene scene);
    static void Send_gt_get_item(std::string_view item_id, std::string_view item_name, std::string_view item_type,
                                 std::string_view item_lev, int item_num, std::string_view item_qua,
                                 std::string_view item_stage, Scene scene);
    static void Send_gt_cost_item(std::string_view item_id, std::string_view item_name, std::string_view item_type,
                                  std::string_view item_lev, int item_num, std::string_view item_qua,
                                  std::string_view item_stage, Scene scene);
    // item_lev and item_aflev are the levels before and after the upgrade.
    static void Send_gt_item_levelup(int item_id, std::string_view item_name, std::string_view item_type, int item_lev,
                                     int item_aflev, std::string_view item_qua, std::string_view item_stage,
                                     Scene scene);
    // Pass a negative coin_num for coins spent. coin_left goes out as given; nothing here computes
    // or checks the balance.
    static void Send_gt_get_or_cost_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene,
                                          Emethod emethod);
    // Emethod::None makes the event name the scene as the source of the coins.
    static void Send_gt_get_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene, Emethod emethod);
    static void Send_gt_cost_coins(EIDCSVItem coin_type, int coin_num, int coin_left, Scene scene);
    // coin_type is free text here, not an EIDCSVItem, so a caller that wants the usual currency
    // text gets it from ItemIDToString. The payload is also written to the log.
    static void Send_gt_shoptrade(std::string_view shop_type, std::string_view item_type, std::string_view item_name,
                                  int item_num, std::string_view coin_type, int coin_num, Scene scene);
    static void Send_gt_mission_end(std::string_view mission_type, int mission_id, std::string_view mission_name,
                                    int mission_lev, Scene scene);
    static void Send_gt_mission_reward(std::string_view mission_type, int mission_id, std::string_view mission_name,
                                       int mission_lev, Scene scene);
    // The test event.
    static void SendV3_gt_get_coins(std::string_view coin_type, std::string_view method, int coin_num, int coin_left);

    // Shortcuts for the ad buttons: each placement with its own scene.
    static void Show_ADV_Btn(eAdvType adType) { Send_gt_ad_button_show(adType, AdvTypeToScienceID(adType)); }
    // A placement without a row still sends its event: RainbowChip gives scene 707 and the two
    // error texts for its position.
    static void On_ADV_Click(eAdvType adType) { Send_gt_ad_button_click(adType, AdvTypeToScienceID(adType)); }
    // Each pair below reports one button, first when it appears and then when it is pressed.
    // AddPower gives play_id and play_lev 70.
    static void Show_Power_Btn() { Show_ADV_Btn(eAdvType::AddPower); }
    static void On_PowerBtn_Click() { On_ADV_Click(eAdvType::AddPower); }
    // Offered inside a level, so the scene is Game and both play keys are 0.
    static void Show_ResurectionAdv_Btn() { Show_ADV_Btn(eAdvType::ResurrectionAdv); }
    static void On_ResurectionAdv_Click() { On_ADV_Click(eAdvType::ResurrectionAdv); }
    static void Show_RewardChange_Btn() { Show_ADV_Btn(eAdvType::RewardChange); }
    static void On_RewardChange_Click() { On_ADV_Click(eAdvType::RewardChange); }
    static void Show_DoubleRewardAdv_Btn() { Show_ADV_Btn(eAdvType::DoubleRewardAdv); }
    static void On_DoubleRewardAdv_Click() { On_ADV_Click(eAdvType::DoubleRewardAdv); }
    static void Show_TaskSpeedUp_Btn() { Show_ADV_Btn(eAdvType::TaskSpeedUp); }
    static void On_TaskSpeedUp_Click() { On_ADV_Click(eAdvType::TaskSpeedUp); }
    static void Show_ShopDiamondBox_Btn() { Show_ADV_Btn(eAdvType::ShopDiamondBox); }
    static void On_ShopDiamondBox_Click() { On_ADV_Click(eAdvType::ShopDiamondBox); }
    static void Show_ShopGearBox_Btn() { Show_ADV_Btn(eAdvType::ShopGearBox); }
    static void On_ShopGearBox_Click() { On_ADV_Click(eAdvType::ShopGearBox); }
    // Belongs to the shop in the table, so it reports scene 20 like the chest buttons.
    static void Show_RewardPanel_Btn() { Show_ADV_Btn(eAdvType::RewardPanel); }
    static void On_RewardPanel_Click() { On_ADV_Click(eAdvType::RewardPanel); }
    static void Show_ShopGearFree_Btn() { Show_ADV_Btn(eAdvType::ShopGearFree); }
    static void On_ShopGearFree_Click() { On_ADV_Click(eAdvType::ShopGearFree); }
    static void Show_ExploreMainRefresh_Btn() { Show_ADV_Btn(eAdvType::ExploreMainRefresh); }
    static void On_ExploreMainRefresh_Click() { On_ADV_Click(eAdvType::ExploreMainRefresh); }
    static void Show_ExploreStore_Btn() { Show_ADV_Btn(eAdvType::ExploreStore); }
    static void On_ExploreStore_Click() { On_ADV_Click(eAdvType::ExploreStore); }
    static void Show_ExploreRefresh_Btn() { Show_ADV_Btn(eAdvType::ExploreRefresh); }
    static void On_ExploreRefresh_Click() { On_ADV_Click(eAdvType::ExploreRefresh); }
    // The table places this one in Game and not in Explore, so its play keys are 0, where the
    // other Explore shortcuts give 40.
    static void Show_ExploreJieSuan_Btn() { Show_ADV_Btn(eAdvType::ExploreJieSuan); }
    static void On_ExploreJieSuan_Click() { On_ADV_Click(eAdvType::ExploreJieSuan); }
    static void Show_ExploreLudoGame_Btn() { Show_ADV_Btn(eAdvType::ExploreLudoGame); }
    static void On_ExploreLudoGame_Click() { On_ADV_Click(eAdvType::ExploreLudoGame); }
    static void Show_OnLineDouble_Btn() { Show_ADV_Btn(eAdvType::OnLineDouble); }
    static void On_OnLineDouble_Click() { On_ADV_Click(eAdvType::OnLineDouble); }
    // The last placement with a shortcut; those from AirSupport on go through Show_ADV_Btn and
    // On_ADV_Click directly.
    static void Show_AutoPlay_Btn() { Show_ADV_Btn(eAdvType::AutoPlay); }
    static void On_AutoPlay_Click() { On_ADV_Click(eAdvType::AutoPlay); }

    // The four keys that most payloads begin with.
    static Engine::Json ZeroPlay();
    // Use this for most events; shop trades and mission rewards take the plain form, which differs
    // only for Game.
    static Engine::Json ScenePlay(Scene scene);       // 0 for Game.
    static Engine::Json PlainScenePlay(Scene scene);  // The scene also for Game.
    // Builds the payload and sends it. A build that throws is logged and sends nothing. `logPrefix` logs the payload.
    static void Send(std::string_view eventName, const std::function<Engine::Json()>& build,
                     std::string_view logPrefix = {});
};
