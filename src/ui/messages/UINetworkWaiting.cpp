/*
 * Drives the overlay from two deadlines in real time. Refresh brings it to the front and sets
 * both; DoUpdate clears each deadline as it passes and reveals what belongs to it: the tip, the
 * circle and a darker mask for one, the cancel button for the other. DoStart hides the tip, the
 * circle and the button beforehand.
 */
#include "ui/messages/UINetworkWaiting.h"

#include "engine/base/Clock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/Logger.h"
#include "ui/UIUtility.h"

using namespace Engine;

namespace {

// True once, when the time has passed.
bool TakeIfDue(std::optional<double>& time) {
    // An empty time means nothing is pending. Clearing it on the way out makes the result true in
    // one frame alone, so the reveal is not repeated.
    if (!time || Clock::RealTime() <= *time) return false;
    time.reset();
    return true;
}

}  // namespace

void UINetworkWaitingBinds::Describe(Fields& fields) {
    UIWidgetBinds::Describe(fields);
    fields("TextTips", TextTips)("img_circle", img_circle)("mask", mask)("btn_cancel", btn_cancel);
}

UINetworkWaiting::UINetworkWaiting() : SingletonUI(EUIType::NetworkWaiting, "UI_NetworkWaiting") {
    layer_order = UILayerOrder::Notice;
    dontDestroy = true;
    needMask = true;
    SetMaskAlpha(0);
}

void UINetworkWaiting::DoStart() {
    if (!mono()) return;
    mono()->TextTips->SetText("连接中");
    mono()->TextTips->SetEnabled(false);
    mono()->img_circle->SetEnabled(false);
    UIUtility::SetObjActive(mono()->btn_cancel, false);
}

void UINetworkWaiting::OnEventListen() {
    ListenEngineEvent(mono()->btn_cancel->onClick, [this] { Close(); });
}

void UINetworkWaiting::Refresh(std::string tip, float moreTime) {
    if (!IsActive()) {
        canvas()->SetEnabled(true);
        SetActive(true);
    }
    root->MoveToLastSibling();
    const double now = Clock::RealTime();
    show_tips_time = now + SHOW_TIPS_AFTER_START;
    // With a moreTime of 5 the cancel button comes 15 seconds after this call.
    show_time_out_time = now + SHOW_TIME_OUT_AFTER_START + moreTime;
    mono()->TextTips->SetText(std::move(tip));
    mono()->mask->color.a = 0;
}

void UINetworkWaiting::DoUpdate(int deltaMs) {
    UINetworkWaitingBinds& binds = *mono();
    if (TakeIfDue(show_time_out_time)) UIUtility::SetObjActive(binds.btn_cancel, true);
    if (TakeIfDue(show_tips_time)) {
        binds.TextTips->SetEnabled(true);
        binds.img_circle->SetEnabled(true);
        binds.mask->color.a = 168 / 255.0f;
    }
    // The circle is hidden until the tips are due, so it needs no turning yet.
    if (show_tips_time) return;
    // A frame of 16 ms turns it by -1.44 degrees.
    z_axis_rotate -= rotateSpeed * float(deltaMs);
    binds.img_circle->Node().SetLocalEulerAngles({0, 0, z_axis_rotate});
}

void UINetworkWaiting::DoClose() { Logger::Log("<color=blue>网络等待ui关闭. </color>"); }
