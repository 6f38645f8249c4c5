/*
 * Shows the player record as text and wires the buttons of the hub. DoOpen fills every label once;
 * afterwards each change event reruns just the method for its own label. Those methods take no
 * arguments and read the record afresh, so they can be called at any time while the widgets exist.
 */
#include "app/UIMain.h"

#include "config/language/LanguageManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/events/EventDefine.h"
#include "framework/logging/DebugUtil.h"
#include "save/record/PlayeData.h"

namespace {

// Rows of the text table.
enum class Caption { Level = 2, Experience = 3, PureIron = 4, Power = 5, Recovering = 11, PowerFull = 12 };

std::string Text(Caption caption) { return LanguageManager::GetTextById(static_cast<int>(caption)); }

const PlayeData& Player() { return PlayeData::Instance(); }

}  // namespace

void UIMain::DoOpen(const Corvane::Args&) {
    ShowLevel();
    ShowExperience();
    ShowPureIron();
    ShowPower();
}

void UIMain::OnEventListen() {
    ListenMessage(EventDefine::OnPlayerLvChange, Engine::Action(this, &UIMain::ShowLevel));
    ListenMessage(EventDefine::OnPlayerExpChange, Engine::Action(this, &UIMain::ShowExperience));
    ListenMessage(EventDefine::OnPureIronChange, Engine::Action(this, &UIMain::ShowPureIron));
    ListenMessage(EventDefine::OnPowerChange, Engine::Action(this, &UIMain::ShowPower));

    // Every button logs its line, and one without an action does nothing more. The lambda keeps
    // logLine as a bare pointer, so pass a string literal or other text that outlives the
    // listener.
    const auto onClick = [this](std::string_view button, const char* logLine, Engine::Action action = nullptr) {
        ListenEngineEvent(Widget<Engine::Button>(button)->onClick, [logLine, action] {
            RkUtils::DebugUtil::Log(RkUtils::LogMask::COMMON, logLine);
            if (action) action();
        });
    };
    // Touches only the record. The label is redrawn by ShowPower when OnPowerChange arrives.
    onClick("SearchBtn", "探索按钮点击", [] { PlayeData::Instance().DeductPower(1); });
    onClick("AddPowerBtn", "添加体力按钮点击");
    onClick("ViewPlayerBtn", "查看角色按钮点击");
    onClick("GiftBtn", "神秘礼物按钮点击");
    onClick("SettingBtn", "设置按钮点击");
    onClick("DailyTaskBtn", "每日任务按钮点击");
}

void UIMain::ShowLevel() { SetText("LvText", Engine::Format("{0}:{1}", Text(Caption::Level), Player().PlayerLv)); }

void UIMain::ShowExperience() {
    SetText("ExpText",
            Engine::Format("{0}:{1}/{2}", Text(Caption::Experience), Player().PlayerExp, Player().NextLvNeedExp));
}

void UIMain::ShowPureIron() {
    SetText("PureIronText", Engine::Format("{0}:{1}", Text(Caption::PureIron), Player().PureIron));
}

// The button for adding power is visible only while power is recovering, and the info line
// switches with it. With Power 3 and MaxPower 10, PowerText ends in ":3/10".
void UIMain::ShowPower() {
    const bool isRecovering = Player().IsRecoverPower();
    Widget<Engine::Button>("AddPowerBtn")->Owner().SetActive(isRecovering);
    SetText("PowerText", Engine::Format("{0}:{1}/{2}", Text(Caption::Power), Player().Power, Player().MaxPower));
    SetText("PowerInfoText", isRecovering ? "12:22" + Text(Caption::Recovering) : Text(Caption::PowerFull));
}

void UIMain::SetText(std::string_view widget, std::string_view text) { Widget<Engine::Text>(widget)->SetText(text); }
