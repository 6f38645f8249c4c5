// The client of the battle server: datagrams within a session.
#pragma once

#include <concepts>

#include "net/NetworkManager.h"

namespace Game::Network {

class BattleServer : public Corvane::Singleton<BattleServer> {
public:
    bool Connect(const std::string& ip, int port, int sessionId) {
        return NetworkManager::Instance().ConnectUDP(ip, port, sessionId);
    }
    void Disconnect() { NetworkManager::Instance().DisConnectUDP(); }

    // Sends the message that `maker` returns.
    void SendMessage(std::invocable auto maker) { NetworkManager::Instance().SendUDPMessage(maker()); }
};

}  // namespace Game::Network
