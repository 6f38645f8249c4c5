// The started messaging stack, with handlers that note what reaches them, and a game server to connect to.
#pragma once

#include "net/MsgHandler.h"
#include "net/NetworkManager.h"
#include "net/Peers.h"
#include "net/clients/GameServer.h"
#include "net/clients/INetMessageBase.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/LoginServerHttp.pb.h"
#include "net/transport/TcpService.h"
#include "support/Harness.h"

using testing::ElementsAre;
using testing::HasSubstr;
using Testing::Hex;

class MessagingFixture : public testing::Test {
protected:
    MessagingFixture() {
        On<PBNS::S2CNetCheck>(PBNS::USER_NET_CHECK, [this](const auto& reply) { texts.push_back(reply.testinfo()); });
        On<PBNS::TCPDisconnect>(PBNS::CLIENT_TCP_DISCONNECT,
                                [this](const auto& end) { drops.push_back(end.status()); });
    }

    template <class T>
    void On(int cmd, Engine::Delegate<void(const T&)> processor) {
        handlers.RegisterMessage(cmd, Game::Network::MessageHandlerItem::For<T>(cmd, processor).proc);
    }

    void ConnectGameServer() {
        bool connected = false;
        game.Connect("127.0.0.1", peer.Port(), [&] { connected = true; });
        peer.Accept();
        ASSERT_TRUE(Testing::Await([&] { return connected; }));
    }

    static PBNS::C2SNetCheck Hi() {
        PBNS::C2SNetCheck message;
        message.set_testinfo("hi");
        return message;
    }

    // Waits for that many entries, then a few frames more so that a surplus one would show.
    template <class List>
    static const List& Awaited(const List& list, std::size_t count) {
        EXPECT_TRUE(Testing::Await([&] { return list.size() >= count; }));
        Testing::RunFrames(3);
        return list;
    }

    NetworkManager& network = NetworkManager::Instance();
    MsgHandler& handlers = MsgHandler::Instance();
    TcpService& tcp = TcpService::Instance();
    Game::Network::GameServer& game = Game::Network::GameServer::Instance();
    Testing::TcpPeer peer;

    std::vector<std::string> texts;  // Of the messages of command 2003.
    std::vector<int> drops;          // The statuses of the disconnect notices.
};
