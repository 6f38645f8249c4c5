/*
 * Keeps one queue for each kind of notice and shows their entries through three screens. The Add
 * calls fill the queues, and OnFrame takes the oldest entry of a kind once that kind's flag in
 * `state` is clear. The Show methods set the flag after their screen has opened; the matching
 * Notify method clears it when the notice ends, which lets the next one through. A screen that
 * never reports its end would therefore hold up its whole queue.
 */
#include "ui/messages/MessageManager.h"

#include "audio/WAudioManager.h"
#include "framework/logging/Logger.h"
#include "framework/util/DataUtil.h"
#include "ui/UIManager.h"
#include "ui/messages/UIMessageBox.h"
#include "ui/messages/UINetworkWaiting.h"
#include "ui/messages/UITips.h"
#include "ui/messages/UITwiceConfirm.h"

using namespace Engine;

namespace {

// The queue must not be empty. The entry is moved out before the pop, which destroys what is left
// in the slot.
template <class T>
T TakeOldest(std::deque<T>& queue) {
    T oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

}  // namespace

bool MessageManager::Has(int bit) const { return Corvane::DataUtil::IsBit(state, bit); }

// One int holds the flags of all kinds, so they are changed only through here, a bit at a time.
void MessageManager::Set(int bit, bool value) { Corvane::DataUtil::SetBit(state, bit, value); }

void MessageManager::AddTips(std::string tips, TipsBG bgType) {
    AddTips(TipsData{.content = std::move(tips), .bg_type = bgType, .bg_color = White});
}

void MessageManager::AddTips(std::string tips, Color color, bool isBattle) {
    AddTips(
        TipsData{.content = std::move(tips), .bg_type = isBattle ? TipsBG::Type4 : TipsBG::Type3, .bg_color = color});
}

void MessageManager::AddTips(std::string tips, Icon icon) {
    AddTips(TipsData{.content = std::move(tips), .spr_icon = std::move(icon)});
}

void MessageManager::AddTips(std::string tips, Icon icon, std::string content2) {
    AddTips(TipsData{.content = std::move(tips),
                     .bg_type = TipsBG::Type2,
                     .spr_icon2 = std::move(icon),
                     .content2 = std::move(content2)});
}

void MessageManager::AddTips(TipsData data) {
    // Twins match in text and background colour alone; type and icons do not count. With A and B
    // queued, another A leaves B, A, so B shows first. The plain overload sets White and the icon
    // ones leave Color{0}, so the same text from both is not a twin.
    std::erase_if(list_tips, [&](const TipsData& queued) {
        return queued.content == data.content && queued.bg_color == data.bg_color;
    });
    NotifyTipOver();
    list_tips.push_back(std::move(data));
}

void MessageManager::AddTwiceConfirmBox(std::string content, Action rightHandler, std::string confirmText,
                                        Action leftHandler, std::string cancelText, std::string title,
                                        bool showCloseButton) {
    AddTwiceConfirmBox(0, 0, std::move(content), std::move(rightHandler), std::move(confirmText),
                       std::move(leftHandler), std::move(cancelText), std::move(title), showCloseButton);
}

void MessageManager::AddTwiceConfirmBox(int itemID, int itemValue, std::string content, Action rightHandler,
                                        std::string confirmText, Action leftHandler, std::string cancelText,
                                        std::string title, bool showCloseButton) {
    // This belongs to the manager, not to the queued entry, so it also reaches confirms that are
    // already waiting.
    showCloseBtn = showCloseButton;
    confirm_list.push_back({.content = std::move(content),
                            .title = std::move(title),
                            .confirm_text = std::move(confirmText),
                            .cancel_text = std::move(cancelText),
                            .itemID = itemID,
                            .itemValue = itemValue,
                            .left_handler = std::move(leftHandler),
                            .right_handler = std::move(rightHandler)});
}

// The left, cancelling handler comes first here, while AddTwiceConfirmBox takes the right one
// first. Both have the same type, so the compiler does not catch a swap.
void MessageManager::AddTwiceConfirm(std::string content, Action leftHandler, Action rightHandler,
                                     std::string confirmText, bool /*isClose*/, std::string title) {
    QueueAndLog({.content = std::move(content),
                 .title = std::move(title),
                 .confirm_text = std::move(confirmText),
                 .left_handler = std::move(leftHandler),
                 .right_handler = std::move(rightHandler)});
}

void MessageManager::AddTwiceConfirm(std::string content, ConfirmInfo::ParamHandler leftHandler, Corvane::Arg leftParam,
                                     ConfirmInfo::ParamHandler rightHandler, Corvane::Arg rightParam,
                                     std::string title) {
    QueueAndLog({.content = std::move(content),
                 .title = std::move(title),
                 .left_param_handler = std::move(leftHandler),
                 .right_param_handler = std::move(rightHandler),
                 .left_param = std::move(leftParam),
                 .right_param = std::move(rightParam)});
}

void MessageManager::QueueAndLog(ConfirmInfo info) {
    // Logged before the move, which may leave the text empty.
    Logger::Log("添加提示信息:" + info.ToString());
    confirm_list.push_back(std::move(info));
}

void MessageManager::AddMessageBox(std::string content, Action handle, std::string confirmText, bool isTransition) {
    message_list.push_back({std::move(content), std::move(handle), std::move(confirmText), isTransition});
}

void MessageManager::ShowNetworkWaitingUI() {
    auto waiting = UINetworkWaiting::Instance();
    if (UIManager::Instance().KeepOpen(waiting)) waiting->Refresh();
}

void MessageManager::CloseNetworkWaitingUI() {
    if (const auto waiting = UINetworkWaiting::Instance()) waiting->SetActive(false);
}

void MessageManager::OnFrame() {
    const auto isLoading = [] { return UIManager::Instance().IsHasUI(EUIType::Loading); };
    // The kinds do not wait for each other, so a toast, a confirm and a message box can show
    // together. Only toasts are held back while the loading screen is up; they stay in the queue
    // until it has gone.
    if (!IsShowTip() && !list_tips.empty() && !isLoading()) ShowTipUI(TakeOldest(list_tips));
    if (!IsShowConfirm() && !confirm_list.empty()) ShowConfirmUI(TakeOldest(confirm_list));
    if (!IsShowMessage() && !message_list.empty()) ShowMessageBox(TakeOldest(message_list));
}

void MessageManager::ShowTipUI(const TipsData& data) {
    // The entry has already left the queue, so an empty text, or a screen that does not open,
    // drops this toast. The flag stays clear, and the next frame goes on with the next entry.
    if (data.content.empty() || !UIManager::Instance().KeepOpen(ui_tips)) return;
    SetIsShowTip(true);
    ui_tips->SetActive(true);
    ui_tips->Start(data);
}

void MessageManager::NotifyTipOver() {
    SetIsShowTip(false);
    // AddTips comes here even before the first toast, when there is no screen to hide yet.
    if (IsOpen(ui_tips)) ui_tips->SetActive(false);
}

void MessageManager::ShowConfirmUI(ConfirmInfo info) {
    const auto dialog = UIManager::Instance().OpenUI<UITwiceConfirm>();
    if (!dialog) return;
    // Set before Start, so that a NotifyConfirmOver during Start would not be overwritten and
    // leave the queue blocked.
    SetIsShowConfirm(true);
    dialog->Start(std::move(info), showCloseBtn);
}

void MessageManager::NotifyConfirmOver() {
    SetIsShowConfirm(false);
    // The confirm screen is closed through the UI manager, whereas the toast and message box
    // screens are only hidden and kept in their fields for the next entry.
    UIManager::Instance().CloseUI(EUIType::TwiceConfirm);
}

void MessageManager::ShowMessageBox(Message message) {
    auto& screens = UIManager::Instance();
    if (!screens.KeepOpen(message_box)) return;
    SetIsShowMessage(true);
    screens.ChangeLayerAndParent(*message_box->Root());
    message_box->SetActive(true);
    message_box->Start(std::move(message));
}

void MessageManager::NotifyMessageBoxOver() {
    SetIsShowMessage(false);
    if (IsOpen(message_box)) message_box->SetActive(false);
}

void MessageManager::PlaySound(EIDCSVWwise id) {
    WAudioManager::Instance().PostEventAuto(soundObject, static_cast<int>(id), {}, {}, true, false);
}
