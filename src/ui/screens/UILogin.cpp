#include "ui/screens/UILogin.h"

#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "framework/logging/Logger.h"
#include "ui/messages/MessageManager.h"

using namespace Engine;

void UILogin::OnEventListen() {
    ListenEngineEvent(Widget<Button>("btn_ok")->onClick, [this] { OnOkClick(); });
}

void UILogin::OnOkClick() {
    const auto isEmpty = [this](std::string_view field) { return Widget<InputField>(field)->GetText().empty(); };
    if (isEmpty("InputUserName")) return MessageManager::Instance().AddTips("账号不能为空");
    if (isEmpty("InputPassWord")) return MessageManager::Instance().AddTips("密码不能为空");
    Logger::LogWarning("点击登录");
}
