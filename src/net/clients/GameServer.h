// The client of the game server's TCP connection. The end of the connection reaches the handlers of
// CLIENT_TCP_DISCONNECT as a TCPDisconnect message.
#pragma once

#include <concepts>
#include <functional>
#include <string>

#include "framework/core/Singleton.h"
#include "net/message/NetMessage.h"
#include "net/transport/TcpConnection.h"

namespace PBNS {
class S2CLoginSdk;
}

namespace Game::Network {

class GameServer : public Corvane::Singleton<GameServer> {
public:
    // The callback runs only when the connect succeeds.
    void Connect(const std::string& ip, int port, std::function<void()> callback);
    void DisConnect();
    // Takes the enciphered commands and their key from the login reply.
    void SetEncrypt(const PBNS::S2CLoginSdk& loginSdk);

    // Sends the message that `maker` returns. Only NetworkManager::OnLog learns of a failure.
    void SendMessage(std::invocable auto maker) { Send(maker()); }
    void HeartBeat();

    void PostLocalMessage(int cmd, const NetMessage& message);
    void DisConnectHandler(TcpConnection::State state);

private:
    void Send(const NetMessage& message);
};

}  // namespace Game::Network
