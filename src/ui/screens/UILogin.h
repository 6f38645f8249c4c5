// The login form. It checks that both fields are filled, and sends nothing.
#pragma once

#include "ui/SingletonUI.h"

class UILogin : public SingletonUI<UILogin> {
public:
    UILogin() : SingletonUI(EUIType::Login, "UI_Login") {}

private:
    void OnEventListen() override;
    void OnOkClick();
};
