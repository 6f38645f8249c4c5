/*
 * Plays one toast at a time on a single panel. Start fills in the text, picks the background,
 * triggers the show animation and sets a timer that triggers the hide animation and then tells
 * MessageManager that the toast is over. A later Start reuses the panel and replaces the timer.
 * Start and SetActive use the binds unchecked, so these must exist by then.
 */
#include "ui/messages/UITips.h"

#include "engine/animation/Animator.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/logging/Logger.h"
#include "ui/UIUtility.h"

using namespace Engine;

void UITipsBinds::BG::Describe(Fields& fields) {
    fields("root", root)("image_for_color", image_for_color)("text_color", text_color);
}

void UITipsBinds::Describe(Fields& fields) {
    UIWidgetBinds::Describe(fields);
    fields("change_aplha_time", change_aplha_time)("canvas_group", canvas_group)("panel_tips", panel_tips);
    fields("tips_bg_1", tips_bg_1)("tips_bg_2", tips_bg_2)("TextTips", TextTips)("tips_Anim", tips_Anim);
}

UITips::UITips() : SingletonUI(EUIType::Tips, "UI_Tips") {
    layer_order = UILayerOrder::Notice;
    dontDestroy = true;
}

void UITips::DoStart() {
    if (!mono()) Logger::LogError("");
}

void UITips::Start(const MessageManager::TipsData& data) {
    constexpr float HideSeconds = 0.3f;
    if (data.content.empty()) return;
    UITipsBinds& binds = *mono();
    binds.TextTips->SetText(data.content);
    ShowBackground(data);
    binds.panel_tips->Node().SetLocalPosition({data.offset, 0});
    binds.canvas_group->alpha = 1;
    binds.Owner().MoveToLastSibling();
    binds.panel_tips->SetActive(true);
    MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Click);
    binds.tips_Anim->SetTrigger("Show");

    // The earlier toast's timer would otherwise trigger Hide and report the end in the middle of
    // this one.
    timer.Kill();
    // With the default of 2 seconds, Hide is triggered at 2 and the end is reported at 2.3, in
    // unscaled time.
    timer = Tweens::NewSequence()
                .AppendInterval(binds.change_aplha_time)
                .AppendCallback([animator = binds.tips_Anim] { animator->SetTrigger("Hide"); })
                .AppendInterval(HideSeconds)
                .SetUnscaledTime()
                .OnComplete([] { MessageManager::Instance().NotifyTipOver(); });
}

void UITips::ShowBackground(const MessageManager::TipsData& data) {
    using enum MessageManager::TipsBG;
    UITipsBinds& binds = *mono();
    // Stays white when bg_type is neither Type1 nor Type2; both backgrounds are then hidden.
    binds.TextTips->color = White;
    for (const auto& [kind, background] : {std::pair(Type1, &binds.tips_bg_1), std::pair(Type2, &binds.tips_bg_2)}) {
        UIUtility::SetObjActive(background->root, kind == data.bg_type);
        if (kind != data.bg_type) continue;
        background->image_for_color->color = data.bg_color;
        binds.TextTips->color = background->text_color;
    }
}

void UITips::SetActive(bool value) {
    if (value == IsActive()) return;
    if (!value) {
        mono()->panel_tips->Node().SetLocalPosition(Vec3(0));
        mono()->canvas_group->alpha = 0;
    }
    // Brings a running countdown to its end before the state changes, where DoClose just drops it.
    timer.Complete();
    SingletonUI::SetActive(value);
}

void UITips::DoClose() {
    timer.Kill();
    MessageManager::Instance().SetIsShowTip(false);
}
