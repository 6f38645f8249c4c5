/*
 * Brings in the farm's bars and shows the player's money. DoStart writes the sum at once and
 * slides three widgets into place; later changes arrive as OnAddMoney and go through an animation.
 * Recall opens its own screen, while the other four buttons share one notice.
 */
#include "game/screens/UIMenu.h"

#include "engine/base/Format.h"
#include "game/manager/GameManager.h"
#include "game/produce/DotweenAnim.h"
#include "game/recall/UIRecall.h"
#include "game/screens/UINotice.h"
#include "ui/UIManager.h"

using namespace Engine;

void UIMenu::DoStart() {
    imgMoney = Widget<Image>("Img_Money");
    txtMoneyNum = Widget<Text>("Txt_MoneyNum");
    FlushMoneyText();
    SlideIn("BottomBtn", -75, 76, 0.5f);
    SlideIn("Img_TimeOnly", 150, -46.5f, 0.5f);
    SlideIn("Img_MoneyRectTrans", 100, -40, 1).SetEase(Ease::OutBounce);
}

// Returns the tween so that the caller can add an ease. The start is an anchored height and the
// target a local one, so the two numbers cannot be compared directly.
Tween UIMenu::SlideIn(std::string_view widget, float fromAnchoredY, float toLocalY, float seconds) {
    RectNode& node = *Widget<RectNode>(widget);
    node.SetAnchoredPosition({node.AnchoredPosition().x, fromAnchoredY});
    return Tweens::LocalMoveY(node, toLocalY, seconds);
}

void UIMenu::OnEventListen() {
    OnClick("Btn_Achievement", {this, &UIMenu::AchievementEvent});
    OnClick("Btn_Build", {this, &UIMenu::BuildEvent});
    OnClick("Btn_Explore", {this, &UIMenu::ExploreEvent});
    OnClick("Btn_Task", {this, &UIMenu::TaskEvent});
    OnClick("Btn_Recall", {this, &UIMenu::RecallEvent});
    // UICollectionTip sends this when it closes on the farm.
    ListenMessage(EventDefine::OnAddMoney, [this] { OnPlayerMoneyChange({}); });
}

void UIMenu::ShowNotice() { UIManager::Instance().OpenUI<UINotice>(); }

void UIMenu::RecallEvent() { UIManager::Instance().OpenUI<UIRecall>(); }

void UIMenu::OnPlayerMoneyChange(const Corvane::Args& args) {
    Game::Animation::DotweenAnim::Instance().UIMoneyChangeAnim(args, sequence, *imgMoney, *txtMoneyNum);
}

void UIMenu::FlushMoneyText() {
    txtMoneyNum->SetText(ToText(Manager::GameManager::Instance()->playerManager->playerData.Money));
}
