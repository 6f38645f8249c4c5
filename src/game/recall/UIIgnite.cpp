/*
 * Places the ignite button beside the fire and keeps it disabled until OnIgniteBtnActive arrives.
 * A click then sends PlayBakedCornAnim, on which the level plays the roasting, and closes the
 * screen.
 */
#include "game/recall/UIIgnite.h"

#include "engine/assets/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/Logger.h"
#include "game/interaction/CoordinateCommon.h"

using namespace Engine;

void UIIgnite::DoStart() {
    RectNode& rectTransIgnite = *Widget<RectNode>("RectTrans_Ignite");
    if (const auto fire = SceneObject::Find("Decode")) {
        DecodeTrans = fire->Node();
        rectTransIgnite.SetAnchoredPosition(Conmmon::CoordinateCommon::Instance().UIPosOf(*DecodeTrans));
    } else {
        Logger::LogError("Decode Transform 获取失败");
    }
    // The shift is added to whatever position stands: a fire at (100, 50) gives (270, 50), and
    // without a fire the widget's own place moves by 170.
    rectTransIgnite.SetAnchoredPosition(rectTransIgnite.AnchoredPosition() + Vec2(170, 0));

    btnIgnite = Widget<Button>("Btn_Ignite");
    // The click is attached whether or not the ears are placed, so this is what holds it back.
    btnIgnite->SetEnabled(false);
}

void UIIgnite::OnEventListen() {
    ListenMessage(EventDefine::OnIgniteBtnActive, [this] { ActiveIgnite({}); });
    OnClick("Btn_Ignite", {this, &UIIgnite::Ignite});
}

void UIIgnite::ActiveIgnite(const Corvane::Args&) {
    Widget<Image>("Img_Ignite")->sprite = Resources::Load<Sprite>("Game/Recall/Explore/IgniteClick");
    btnIgnite->SetEnabled(true);
    Widget<Text>("Txt_Instrution")->Owner().SetActive(false);
}

void UIIgnite::Ignite() {
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::PlayBakedCornAnim);
    Close();
}
