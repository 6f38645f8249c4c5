// The one-button message box. MessageManager opens it once; closing it only hides it, unless it is forced.
#pragma once

#include "ui/SingletonUI.h"
#include "ui/messages/MessageManager.h"

namespace Engine {
class Button;
}

class UIMessageBoxBinds : public UIWidgetBinds {
public:
    Engine::Ref<Engine::Button> button_confirm;
    Engine::Ref<Engine::Text> TextContent;
    Engine::Ref<Engine::Text> ButtonText;

    void Describe(Engine::Fields& fields) override;
};

class UIMessageBox : public SingletonUI<UIMessageBox, UIMessageBoxBinds> {
public:
    UIMessageBox();

    void Start(Message shown);
    void Close() override;
    void ForceClose() override;

private:
    void OnEventListen() override;
    void OnCenterClick();

    Message message;
};
