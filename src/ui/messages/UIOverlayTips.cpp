/*
 * Lets several tips be on screen at once. AddTip takes an idle copy or makes one, fills it and
 * starts a timer of 1.2 seconds, whose end puts the copy back through Recycle; when the count of
 * tips on show reaches zero, TipsManager is told. tipsData and tipBind are overwritten by each new
 * tip, and DoLateUpdate uses them to keep the latest one over its target.
 */
#include "ui/messages/UIOverlayTips.h"

#include "assets/AssetManager.h"
#include "engine/animation/Animator.h"
#include "engine/animation/Tween.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"

using namespace Engine;

void TipBind::Describe(Fields& fields) {
    fields("TipText", TipText)("tipTitle", tipTitle)("canvas_group", canvas_group);
    fields("panel_tips", panel_tips)("tips_Anim", tips_Anim);
}

UIOverlayTips::UIOverlayTips() : SingletonUI(EUIType::UI_OverlayTips, "UI_OverlayTips") {
    layer_order = UILayerOrder::Notice;
    dontDestroy = true;
}

void UIOverlayTips::DoStart() {
    if (mono()) TipPrototype = root->FindChild("Tip");
}

Ref<SceneObject> UIOverlayTips::TakeTipObject() {
    if (tips_recycleList.empty()) return Corvane::AssetManager::Instance().Instantiate(TipPrototype);
    const auto tip = tips_recycleList.front();
    tips_recycleList.pop_front();
    return tip;
}

void UIOverlayTips::AddTip(TipsManager::OverlayTipsData data) {
    if (data.text.empty()) return;
    tipsData = std::move(data);
    const auto tip = TakeTipObject();
    if (!tip) return;
    tipBind = tip->GetComponent<TipBind>();
    if (!tipBind) return tip->Destroy();

    ++activeTipsNum;
    // A used copy still has the state of its last showing, so its place, scale, alpha and order
    // are all set again.
    tip->SetParent(mono()->Owner());
    tip->Rectangle().sizeDelta = Vec2(0);
    tip->Node().SetLocalPosition(Vec3(0));
    tip->Node().localScale = Vec3(1);
    tip->SetActive(true);
    tip->MoveToLastSibling();

    tipBind->TipText->SetText(tipsData.text);
    tipBind->canvas_group->alpha = 1;
    tipBind->panel_tips->SetActive(true);
    tipBind->TipText->Owner().Parent()->Node().SetLocalPosition({tipsData.textOffset, 0});
    tipBind->tipTitle->Owner().SetActive(!tipsData.title.empty());
    tipBind->tipTitle->SetText(tipsData.title);
    tipBind->tips_Anim->SetTrigger("show");

    // With the tip as its target, the timer cannot outlive this screen.
    Tweens::NewSequence().AppendInterval(TipOutDuration).SetUnscaledTime().SetTarget(*tip).OnComplete([this, tip] {
        // DoClose empties the list, and a closed screen must not collect copies again.
        if (!IsClose()) Recycle(*tip);
    });
}

void UIOverlayTips::Recycle(SceneObject& tip) {
    tip.SetActive(false);
    tips_recycleList.emplace_back(tip);
    // With three tips up, two calls bring the count to 1 and the third reports the end.
    if (--activeTipsNum == 0) TipsManager::Instance().OnTipsOver();
}

void UIOverlayTips::DoLateUpdate() {
    if (!tipsData.followTarget || !tipBind) return;
    const auto world = Camera::Main();
    const auto front = UIManager::Instance().UICamera_MainFront();
    if (!world || !front) return;
    // The screen is the common ground of the two cameras: the target's world point becomes a
    // screen point, and that becomes a point in the UI camera's space.
    const Vec3 onScreen = world->WorldToScreen(tipsData.followTarget->Position());
    tipBind->TipText->Owner().Parent()->Node().SetPosition(front->ScreenToWorld(onScreen));
}
