#include "net/NetworkManager.h"

#include "framework/logging/Logger.h"
#include "framework/threading/EngineCallbackHooks.h"
#include "net/MsgHandler.h"
#include "net/message/MessageBinder.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/Common.pb.h"
#include "net/transport/HttpPackage.h"
#include "net/transport/TcpService.h"
#include "net/transport/UdpService.h"
#include "save/http/HttpService.h"

using Corvane::EngineCallbackHooks;

namespace {

void DeliverReply(ByteArray& reply, NetMessageType expected, const NetworkManager::HttpResponse& response) {
    if (reply.Length() < HttpPackHeadInfo::cHeadLength) {
        return Logger::LogErrorFormat("HttpPost: a reply of {0} bytes is shorter than its head", reply.Length());
    }
    const int cmd = HttpPackHeadInfo::DeserializeHeadInfo(reply).cmd;
    if (expected && cmd == PBNS::COMMON_RESULT) {
        return MsgHandler::Instance().OnCommonResult(HttpPackage::Deserialize<PBNS::S2CCommontMsg>(reply));
    }
    const auto type = MessageBinder::GetReplyType(cmd);
    if (expected && type != expected) return NetworkManager::LogUnexpectedReply(cmd);
    const auto message = HttpPackage::Deserialize(type, reply);
    if (response) response(*message);
}

}  // namespace

NetworkManager::NetworkManager() {
    MessageBinder::BindMessages();
    EngineCallbackHooks::UpdateEvent().Add({this, &NetworkManager::DoUpdate});
    EngineCallbackHooks::ApplicationQuitEvent().Add({this, &NetworkManager::DoDestroy});
    HttpService::Instance().Init();
    RefreshLog();
}

void NetworkManager::RefreshLog() {
    TcpService::Instance().OnLog = OnLog;
    UdpService::Instance().OnLog = OnLog;
}

void NetworkManager::DoUpdate() {
    MsgHandler::Instance().doProcess();
    HttpService::Instance().Update();
}

void NetworkManager::DoDestroy() {
    if (EngineCallbackHooks::Existing()) {
        EngineCallbackHooks::UpdateEvent().Remove({this, &NetworkManager::DoUpdate});
        EngineCallbackHooks::ApplicationQuitEvent().Remove({this, &NetworkManager::DoDestroy});
    }
    TcpService::Instance().Close();
    UdpService::Instance().Close();
    // The HTTP service closes later in the shutdown, once the upload that is made on quitting has gone out.
}

void NetworkManager::ConnectTCP(const std::string& ip, int port, std::function<void(bool)> callback) {
    TcpService::Instance().Connect(ip, port, std::move(callback));
}

bool NetworkManager::SendTCPMessage(const NetMessage& message) {
    return TcpService::Instance().SendNetMessage(MessageBinder::GetCmdCode(message), message, false, true);
}

void NetworkManager::DisConnectTCP() { TcpService::Instance().DisConnect(); }

bool NetworkManager::ConnectUDP(const std::string& ip, int port, int sessionId) {
    UdpService::Instance().Init(sessionId);
    return UdpService::Instance().Connect(ip, port);
}

bool NetworkManager::SendUDPMessage(const NetMessage& message) {
    return UdpService::Instance().SendNetMessage(MessageBinder::GetCmdCode(message), message, false);
}

void NetworkManager::DisConnectUDP() { UdpService::Instance().Close(); }

void NetworkManager::Post(const std::string& url, const NetMessage& message, NetMessageType expected,
                          HttpResponse response) {
    const int cmd = MessageBinder::GetCmdCode(message);
    HttpService::Instance().HttpPost(url, HttpPackage::Serialize(message, 0, 0),
                                     [cmd, expected, response = std::move(response)](bool success, ByteArray& reply) {
                                         if (!success) return Logger::LogErrorFormat("HttpPost failed, cmd={0}", cmd);
                                         Engine::Guard([&] { DeliverReply(reply, expected, response); });
                                     });
}

void NetworkManager::LogUnexpectedReply(int cmd) { Logger::LogErrorFormat("HttpPost: unexpected reply, cmd={0}", cmd); }
