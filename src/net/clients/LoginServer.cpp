#include "net/clients/LoginServer.h"

#include "config/SettingManager.h"
#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "net/MsgHandler.h"
#include "net/NetworkManager.h"
#include "net/message/MessageBinder.h"
#include "save/http/HttpService.h"

namespace Game::Network {
namespace {

template <class Request>
Request NewRequest() {
    Request request;
    auto& client = *request.mutable_clientinfo();
    client.set_channel(1);
    client.set_language(1);
    client.set_edition(1);
    return request;
}

std::string CheckReplyLine(const PBNS::S2CLoginServerCheck& reply) {
    return Engine::Format("登陆服鉴权：{0}", MessageText(reply));
}

}  // namespace

LoginServer::LoginServer() {
    HttpService::Instance().Init();

    httpServerUrl =
        Engine::Format("http://{0}:{1}/login", SettingManager::LoginServerIp, SettingManager::LoginServerPort);
}

void LoginServer::CheckLogin(std::function<void()> callback) {
    CheckLoginCallback = callback;
    const auto onReply = [this, callback](const PBNS::S2CLoginServerCheck& reply) {
        NetworkManager::Instance().Trace(CheckReplyLine(reply));
        s2CLoginServerCheck = reply;
        if (callback) callback();
    };
    NetworkManager::Instance().HttpPost<PBNS::S2CLoginServerCheck>(httpServerUrl,
                                                                   NewRequest<PBNS::C2SLoginServerCheck>(), onReply);
}

void LoginServer::LoginAccount(const std::string& userName, const std::string& password,
                               std::function<void()> callback) {
    if (!s2CLoginServerCheck) return;
    Logger::Log(Engine::EscapeControls(userName) + " Login ...");
    auto request = NewRequest<PBNS::C2SLoginSdk>();
    request.set_username(userName);
    request.set_password(password);
    NetworkManager::Instance().HttpPost(httpServerUrl, request, [this, callback](const NetMessage& reply) {
        if (AcceptLogin(reply) && callback) callback();
    });
}

bool LoginServer::AcceptLogin(const NetMessage& reply) {
    if (const auto* login = dynamic_cast<const PBNS::S2CLoginSdk*>(&reply)) {
        LoginSDK = *login;
        areaInfo = login->has_info() ? std::optional(login->info()) : std::nullopt;
        return true;
    }
    if (const auto* refusal = dynamic_cast<const PBNS::S2CCommontMsg*>(&reply)) {
        MsgHandler::Instance().OnCommonResult(*refusal);
    } else {
        NetworkManager::LogUnexpectedReply(MessageBinder::GetCmdCode(reply));
    }
    return false;
}

void LoginServer::OnHttpServerRespose(const PBNS::S2CLoginServerCheck& reply) {
    Logger::Log(Engine::EscapeControls(CheckReplyLine(reply)));
    Logger::LogFormat("login server check ,jump url: {0}", Engine::EscapeControls(reply.jumpserverurl()));
    s2CLoginServerCheck = reply;
    // A copy, since the callback may start another check.
    if (const auto callback = CheckLoginCallback) callback();
}

}  // namespace Game::Network
