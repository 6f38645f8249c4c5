// The farm's bottom bar and its money display.
#pragma once

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/screens/FarmScreen.h"

class UIMenu : public FarmScreen<UIMenu> {
public:
    UIMenu() : FarmScreen(EUIType::UIMenu, "UI_Menu") {}

    // These four features are not open yet.
    void AchievementEvent() { ShowNotice(); }
    void BuildEvent() { ShowNotice(); }
    void ExploreEvent() { ShowNotice(); }
    void TaskEvent() { ShowNotice(); }
    void RecallEvent();

    void OnPlayerMoneyChange(const Corvane::Args& args);
    void FlushMoneyText();

private:
    void DoStart() override;
    void OnEventListen() override;
    Engine::Tween SlideIn(std::string_view widget, float fromAnchoredY, float toLocalY, float seconds);
    static void ShowNotice();

    Engine::Ref<Engine::Image> imgMoney;
    Engine::Ref<Engine::Text> txtMoneyNum;
    Engine::Sequence sequence;  // The count-up, kept so that the next one replaces it.
};
