/*
 * Asks a question and passes on the answer. Start fills the dialog from a ConfirmInfo and plays
 * the opening animation. Either answer button goes through Answer, which runs that side's handler
 * and then the closing animation, with Dismiss at its end. The close button goes to Dismiss
 * directly and runs no handler. Dismiss tells MessageManager that the dialog is done.
 */
#include "ui/messages/UITwiceConfirm.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIUtility.h"

using namespace Engine;

UITwiceConfirm::UITwiceConfirm() : SingletonUI(EUIType::TwiceConfirm, "UI_TwiceConfirm") {
    layer_order = UILayerOrder::Message;
}

void UITwiceConfirm::DoStart() {
    // Defaults, which Start overwrites only with labels that are not empty.
    Widget<Text>("text_confirm")->SetText("确定");
    Widget<Text>("text_cancel")->SetText("取消");
    window_Trans = Widget<Transform>("window_Trans");
    close_btn = Widget<Button>("close_btn");
    useItem = Widget<Transform>("useItem");
    MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Back);
}

void UITwiceConfirm::OnEventListen() {
    ListenEngineEvent(Widget<Button>("button_confirm")->onClick, [this] {
        Answer(info.right_handler, info.right_param_handler, info.right_param);
        MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Click);
    });
    ListenEngineEvent(Widget<Button>("button_cancel")->onClick, [this] {
        Answer(info.left_handler, info.left_param_handler, info.left_param);
        MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Cancel);
    });
    ListenEngineEvent(Widget<Button>("close_btn")->onClick, [this] {
        MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Back);
        Dismiss();
    });
}

void UITwiceConfirm::Start(ConfirmInfo shown, bool showCloseBtn) {
    info = std::move(shown);
    const auto label = [this](std::string_view name, const std::string& text) {
        if (!text.empty()) Widget<Text>(name)->SetText(text);
    };
    Widget<Text>("TextContent")->SetText(info.content);
    label("text_confirm", info.confirm_text);
    label("text_cancel", info.cancel_text);
    label("title_Text", info.title);
    // An itemID of 0 means no item: the row is hidden and its text left alone. Otherwise the text
    // shows itemValue, not the id.
    UIUtility::SetObjActive(useItem, info.itemID != 0);
    if (info.itemID != 0) UIUtility::Find<Text>(*useItem, "Text")->SetText(std::to_string(info.itemValue));

    root->MoveToLastSibling();
    UIManager::Instance().AdjustAllUI(false);
    PlayUIAniEffect(true, {});
    UIUtility::SetObjActive(close_btn, showCloseBtn);
    MessageManager::PlaySound(EIDCSVWwise::Quend_UI_Common_Back);
}

void UITwiceConfirm::Answer(Action& handler, ConfirmInfo::ParamHandler& paramHandler, const Corvane::Arg& param) {
    // The plain handler comes first; the one with a parameter runs only when there is no plain
    // one.
    if (handler) {
        // Taken out before the call, so that a second click during the closing animation does not
        // run it again.
        std::exchange(handler, nullptr)();
    } else if (paramHandler) {
        std::exchange(paramHandler, nullptr)(param);
    }
    PlayUIAniEffect(false, [this] { Dismiss(); });
}

void UITwiceConfirm::Dismiss() {
    if (IsClose()) return;  // The handler closed every screen.
    // Goes behind its siblings, undoing the move to the front in Start.
    root->MoveToFirstSibling();
    root->Rectangle().SetAnchoredPosition(Vec2(0));
    UIManager::Instance().AdjustAllUI(false);
    MessageManager::Instance().NotifyConfirmOver();
}

// A close from outside answers nothing, but the next dialog must get its turn.
void UITwiceConfirm::DoClose() { MessageManager::Instance().SetIsShowConfirm(false); }
