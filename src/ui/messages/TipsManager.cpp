/*
 * Starts queued tips one by one on a shared screen, each after its own interval since the start of
 * the one before, except that a tip that found the queue empty starts at once.
 */
#include "ui/messages/TipsManager.h"

#include "engine/base/Time.h"
#include "ui/UIManager.h"
#include "ui/messages/UIOverlayTips.h"

using namespace Engine;

void TipsManager::AddTipsOverlay(std::string text, Vec2 offset, Ref<Transform> followTarget, std::string title) {
    AddTipsOverlay(OverlayTipsData{std::move(text), std::move(title), offset, followTarget});
}

void TipsManager::AddTipsOverlay(OverlayTipsData tipData) {
    if (list_tips.empty()) firstTipFlag = true;
    list_tips.push_back(std::move(tipData));
}

void TipsManager::OnFrame() {
    if (list_tips.empty()) return;
    if (!std::exchange(firstTipFlag, false)) {
        tipTimer += Time::Delta();
        // With an interval of 0.5, a tip queued behind another starts once 0.5 game seconds have
        // added up.
        if (tipTimer < list_tips.front().tipInterval) return;
        tipTimer = 0;
    }
    OverlayTipsData tip = std::move(list_tips.front());
    list_tips.pop_front();
    if (!UIManager::Instance().KeepOpen(ui_tips)) return;
    ui_tips->SetActive(true);
    ui_tips->AddTip(std::move(tip));
}

void TipsManager::OnTipsOver() {
    if (IsOpen(ui_tips)) ui_tips->SetActive(false);
}
