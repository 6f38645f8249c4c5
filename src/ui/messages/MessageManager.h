// Short notices to the player: toasts, two-button confirms and one-button message boxes. Callers only queue them; from
// the next frame on, one of each kind shows at a time. Main thread only.
#pragma once

#include <deque>
#include <memory>
#include <string>

#include "config/tables/EIDCSVWwise.h"
#include "engine/base/Delegate.h"
#include "engine/scene/SceneObject.h"
#include "framework/core/Args.h"
#include "framework/core/SingletonBehaviour.h"

namespace Engine {
class Sprite;
}
class UIMessageBox;
class UITips;

// The left side is the cancel button, the right side the confirm button. An empty label or title keeps the default.
struct ConfirmInfo {
    using ParamHandler = Engine::Delegate<void(const Corvane::Arg&)>;

    std::string content{};
    std::string title{};
    std::string confirm_text{};
    std::string cancel_text{};
    int itemID = 0;  // Unless 0, a row shows the item's value.
    int itemValue = 0;
    Engine::Action left_handler{};
    Engine::Action right_handler{};
    ParamHandler left_param_handler{};  // Runs only where the side has no plain handler.
    ParamHandler right_param_handler{};
    Corvane::Arg left_param{};
    Corvane::Arg right_param{};

    std::string ToString() const { return " content=" + content; }
};

struct Message {
    std::string content;
    Engine::Action center_handle;
    std::string config;  // The button's label.
    bool isTransition = false;

    std::string ToString() const { return "content=" + content; }
};

class MessageManager : public SingletonBehaviour<MessageManager> {
public:
    // The application's object, on which the notices sound. Until it is set they are silent.
    static inline Engine::Ref<Engine::SceneObject> soundObject;
    static void PlaySound(EIDCSVWwise id);

    // Only the first two have a backing.
    enum class TipsBG { Type1, Type2, Type3, Type4, Type5 };
    using Icon = std::shared_ptr<Engine::Sprite>;

    struct TipsData {
        std::string content{};
        Engine::Vec2 offset{0};
        TipsBG bg_type = TipsBG::Type1;
        Engine::Color text_color{0};
        Engine::Color bg_color{0};
        // Carried along, but not shown.
        Icon spr_icon{};
        Icon spr_icon2{};
        std::string content2{};
    };

    // A new toast ends the one on screen and replaces a queued twin.
    void AddTips(std::string tips, TipsBG bgType = TipsBG::Type1);
    void AddTips(std::string tips, Engine::Color color, bool isBattle);
    void AddTips(std::string tips, Icon icon);
    void AddTips(std::string tips, Icon icon, std::string content2);
    void AddTips(TipsData data);

    // The close-button flag is shared: a dialog uses the last one given before it shows.
    void AddTwiceConfirmBox(std::string content, Engine::Action rightHandler = {}, std::string confirmText = {},
                            Engine::Action leftHandler = {}, std::string cancelText = {}, std::string title = {},
                            bool showCloseButton = false);
    void AddTwiceConfirmBox(int itemID, int itemValue, std::string content, Engine::Action rightHandler = {},
                            std::string confirmText = {}, Engine::Action leftHandler = {}, std::string cancelText = {},
                            std::string title = {}, bool showCloseButton = false);
    void AddTwiceConfirm(std::string content, Engine::Action leftHandler, Engine::Action rightHandler,
                         std::string confirmText = {}, bool isClose = false, std::string title = {});
    void AddTwiceConfirm(std::string content, ConfirmInfo::ParamHandler leftHandler, Corvane::Arg leftParam,
                         ConfirmInfo::ParamHandler rightHandler, Corvane::Arg rightParam, std::string title);

    void AddMessageBox(std::string content, Engine::Action handle, std::string confirmText, bool isTransition = false);

    void ShowNetworkWaitingUI();
    // Only hides it.
    void CloseNetworkWaitingUI();

    bool IsShowTip() const { return Has(State_ShowTips); }
    bool IsShowConfirm() const { return Has(State_ShowConfirm); }
    bool IsShowMessage() const { return Has(State_ShowMessage); }
    bool IsShowTransitionMessage() const { return Has(State_ShowTransitionMessage); }
    void SetIsShowTip(bool value) { Set(State_ShowTips, value); }
    void SetIsShowConfirm(bool value) { Set(State_ShowConfirm, value); }
    void SetIsShowMessage(bool value) { Set(State_ShowMessage, value); }
    void SetIsShowTransitionMessage(bool value) { Set(State_ShowTransitionMessage, value); }

    // For the three screens, when their item ends.
    void NotifyTipOver();
    void NotifyConfirmOver();
    void NotifyMessageBoxOver();

    void OnFrame() override;

private:
    static constexpr int State_ShowTips = 1;
    static constexpr int State_ShowConfirm = 2;
    static constexpr int State_ShowMessage = 4;
    static constexpr int State_ShowTransitionMessage = 8;

    bool Has(int bit) const;
    void Set(int bit, bool value);
    void QueueAndLog(ConfirmInfo info);
    void ShowTipUI(const TipsData& data);
    void ShowConfirmUI(ConfirmInfo info);
    void ShowMessageBox(Message message);

    std::deque<TipsData> list_tips;
    Engine::Ref<UITips> ui_tips;
    std::deque<ConfirmInfo> confirm_list;
    bool showCloseBtn = false;
    std::deque<Message> message_list;
    Engine::Ref<UIMessageBox> message_box;
    int state = 0;
};
