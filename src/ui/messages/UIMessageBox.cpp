/*
 * Shows one message at a time with a single button. A click runs the message's handler and plays
 * the closing animation, after which Close tells MessageManager, which hides the box and can send
 * the next message.
 */
#include "ui/messages/UIMessageBox.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/UIManager.h"
#include "ui/UIUtility.h"

using namespace Engine;

void UIMessageBoxBinds::Describe(Fields& fields) {
    UIWidgetBinds::Describe(fields);
    fields("button_confirm", button_confirm)("TextContent", TextContent)("ButtonText", ButtonText);
}

UIMessageBox::UIMessageBox() : SingletonUI(EUIType::MessageBox, "UI_MessageBox") {
    layer_order = UILayerOrder::Message;
    dontDestroy = true;
}

void UIMessageBox::OnEventListen() {
    ListenEngineEvent(mono()->button_confirm->onClick, [this] { OnCenterClick(); });
}

void UIMessageBox::Start(Message shown) {
    message = std::move(shown);
    mono()->TextContent->SetText(message.content);
    mono()->ButtonText->SetText(message.config);
    root->MoveToLastSibling();
    UIManager::Instance().AdjustAllUI(false);
    PlayUIAniEffect(true, {});
}

void UIMessageBox::OnCenterClick() {
    // The handler is taken out before it runs, so another click during the closing animation
    // cannot run it twice.
    UIUtility::DoAction(std::exchange(message.center_handle, nullptr));
    PlayUIAniEffect(false, [this] { Close(); });
}

void UIMessageBox::Close() {
    if (IsClose()) return;
    if (root) root->Rectangle().SetAnchoredPosition(Vec2(0));
    MessageManager::Instance().NotifyMessageBoxOver();
}

// Close above does not call the base class, so the box stays ready for reuse; here the base
// class's own closing steps follow.
void UIMessageBox::ForceClose() {
    Close();
    SingletonUI::Close();
    SingletonUI::ForceClose();
}
