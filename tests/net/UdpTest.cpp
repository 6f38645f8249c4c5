/*
 * Exchanges datagrams with a loopback server through the battle client and the UDP service below
 * it. An outgoing datagram starts with session, package number and command, 4 bytes each with the
 * low byte first; an incoming one has the command first in a head of the same 12 bytes. The server
 * learns the client's address from the datagram it reads, so the client has to send before the
 * server can.
 */
#include "net/MessagingFixture.h"
#include "net/clients/BattleServer.h"
#include "net/transport/UdpService.h"

class UdpTest : public MessagingFixture {
protected:
    UdpTest() { EXPECT_TRUE(battle.Connect("127.0.0.1", server.Port(), 7)); }

    Testing::UdpPeer server;
    Game::Network::BattleServer& battle = Game::Network::BattleServer::Instance();
    UdpService& udp = UdpService::Instance();
};

TEST_F(UdpTest, NumbersItsDatagramsAcrossSessionsUntilCleared) {
    udp.SendEmptyMessage(503);
    EXPECT_EQ(server.Read(), Hex("07000000 00000000 F7010000"));

    battle.Disconnect();
    // A send that is refused takes no number: the next datagram, in session 8, carries 1.
    EXPECT_FALSE(udp.SendEmptyMessage(503));
    battle.Connect("127.0.0.1", server.Port(), 8);
    battle.SendMessage(Hi);
    EXPECT_EQ(server.Read(), Hex("08000000 01000000 D3070000 0A026869"));

    // Clearing restarts the package numbers but keeps the session, so the head reads 8 and 0.
    udp.Clear();
    udp.Connect("127.0.0.1", server.Port());
    udp.SendEmptyMessage(503);
    EXPECT_EQ(server.Read(), Hex("08000000 00000000 F7010000"));
}

TEST_F(UdpTest, DeliversOnlyTheServersSoundDatagrams) {
    Testing::ExpectErrors({"Dropped a datagram", "is not a valid S2CNetCheck"});
    udp.SendEmptyMessage(503);
    server.Read();
    Testing::UdpPeer stranger;
    // Lets the stranger reach the client's port, so that only the sender's address tells its
    // datagram from the server's. Its text "x" must not appear.
    stranger.client = server.client;

    stranger.Send(Hex("D3070000 00000000 00000000 0A0178"));
    server.Send({});
    server.Send(Hex("D3070000 00000000"));
    server.Send(Hex("D3070000 00000000 00000000 0A05"));
    server.Send(Hex("D3070000 00000000 00000000"));
    // Odd values in the last 8 bytes of the head do not matter; the text "a" arrives.
    server.Send(Hex("D3070000 FFFFFFFF FFFFFFFF 0A0161"));
    EXPECT_THAT(Awaited(texts, 2), ElementsAre("", "a"));
    // The stranger's datagram and the empty one are passed over without an error; only the short
    // head and the broken body are reported.
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("8 bytes"), HasSubstr("cmd=2003")));
}

TEST_F(UdpTest, FailuresAreLoggedAndReported) {
    Testing::ExpectErrors({"UdpConnection Send exception", "The port is out of range"});
    PBNS::C2SNetCheck tooLarge;
    // More than the 65,507 bytes that a UDP datagram can carry over IPv4, so the socket refuses
    // it.
    tooLarge.set_testinfo(std::string(70'000, 'x'));
    EXPECT_FALSE(network.SendUDPMessage(tooLarge));
    EXPECT_FALSE(udp.Connect("127.0.0.1", server.Port() + 65'536));
    // The failed connect has also ended the connection that was there before.
    EXPECT_FALSE(udp.SendEmptyMessage(503));
    EXPECT_THAT(Testing::Errors(),
                ElementsAre(HasSubstr("UdpConnection Send exception"), HasSubstr("udp connect Error")));
}

TEST_F(UdpTest, DatagramsPastTheBoundAreDroppedWithALogLineUntilTheNextFrame) {
    int delivered = 0;
    handlers.RegisterMessage(503, [&](CNetRecvMsg&) { ++delivered; });
    udp.SendEmptyMessage(503);
    server.Read();

    // Paced, so that the client's socket loses few on its own, until the client says that it drops them.
    const auto datagram = Hex("F7010000 00000000 00000000");
    // A datagram without a body costs only the fixed amount, so this many fit.
    constexpr int Bound = MessageInbox::MaxUndeliveredBytes / MessageInbox::MessageCostBytes;
    for (int sent = 0; sent < 4 * Bound && (sent % 50 != 0 || !Testing::Logged("Dropping datagrams")); ++sent) {
        server.Send(datagram);
        if (sent % 50 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    // Gives the receiving thread time to empty the socket, so that late datagrams still count
    // among the dropped ones and not after the frame.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    Testing::RunFrames();
    EXPECT_EQ(delivered, Bound);
    EXPECT_EQ(Testing::CountLogged("Dropping datagrams"), 1);
    EXPECT_EQ(Testing::CountLogged("datagrams that arrived while the messages waited"), 1);

    server.Send(datagram);
    EXPECT_TRUE(Testing::Await([&] { return delivered > Bound; }));
}
