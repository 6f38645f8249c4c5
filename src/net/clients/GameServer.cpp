#include "net/clients/GameServer.h"

#include "engine/base/Format.h"
#include "net/NetworkManager.h"
#include "net/message/MessageBinder.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/LoginServerHttp.pb.h"
#include "net/transport/TcpService.h"

namespace Game::Network {

void GameServer::Connect(const std::string& ip, int port, std::function<void()> callback) {
    // First, because the connection may drop before ConnectTCP has returned.
    TcpService::Instance().SetDisConnectHandle(std::bind_front(&GameServer::DisConnectHandler, this));
    NetworkManager::Instance().ConnectTCP(ip, port, [callback = std::move(callback)](bool success) {
        if (success && callback) callback();
    });
}

void GameServer::DisConnect() { NetworkManager::Instance().DisConnectTCP(); }

void GameServer::SetEncrypt(const PBNS::S2CLoginSdk& loginSdk) {
    const auto& cmds = loginSdk.encryptcmds();
    TcpService::Instance().SetEncryptCmds(std::vector(cmds.begin(), cmds.end()));
    TcpService::Instance().SetEncryptKey(loginSdk.encryptkey());
}

void GameServer::HeartBeat() { SendMessage(MessageBinder::Get<PBNS::C2SHeartBeatMeg>); }

void GameServer::Send(const NetMessage& message) {
    auto& network = NetworkManager::Instance();
    if (!network.SendTCPMessage(message)) {
        network.Trace(Engine::Format(" * 网格未连接，消息[<color=#ff0000>{0}</color>] 发送失败!",
                                     CommandText(MessageBinder::GetCmdCode(message))));
    }
    network.Trace(MessageText(message));
}

void GameServer::PostLocalMessage(int cmd, const NetMessage& message) {
    TcpService::Instance().PostLocalMessage(cmd, message);
}

void GameServer::DisConnectHandler(TcpConnection::State state) {
    PBNS::TCPDisconnect notice;
    notice.set_status(static_cast<int>(state));
    PostLocalMessage(PBNS::CLIENT_TCP_DISCONNECT, notice);
}

}  // namespace Game::Network
