/*
 * Drives the TCP client against a loopback peer and compares what arrives at either end, byte for
 * byte. A frame starts with its length, high byte first and not counting its own 4 bytes; then
 * come the command and the package number, low byte first, 4 more bytes, and the body. Nothing
 * reaches the handlers unless frames run, so the tests wait through helpers that run them and then
 * look at what the callbacks have collected: results for connects, texts for net check messages,
 * drops for the status of lost connections. The two tests of a full inbox also depend on the I/O
 * thread, which goes on receiving while no frame runs.
 */
#include <condition_variable>
#include <mutex>
#include <ranges>

#include "engine/Application.h"
#include "net/MessagingFixture.h"
#include "platform/Deployment.h"
#include "platform/Device.h"
#include "support/LoopbackServer.h"

using namespace std::chrono_literals;

class TcpTest : public MessagingFixture {
protected:
    void Connect(int port, const std::string& host = "127.0.0.1") {
        network.ConnectTCP(host, port, [this](bool success) { results.push_back(success); });
    }

    // One entry for each report of a connect, in order, so that a missing report shows as well as
    // a doubled one.
    std::vector<bool> results;
};

TEST_F(TcpTest, SendsFramesByteForByte) {
    std::vector<std::string> trace;
    network.OnLog = [&](const std::string& line) { trace.push_back(line); };
    // Sent without a connection, the message is only logged: first the refusal, then its content.
    // It uses up no package number, since the first frame after connecting still carries 0.
    game.SendMessage(Hi);
    EXPECT_THAT(trace, ElementsAre(" * 网格未连接，消息[<color=#ff0000>USER_NET_CHECK</color>] 发送失败!",
                                   R"({"testInfo":"hi"})"));

    ConnectGameServer();
    EXPECT_EQ(tcp.ToString(), fmt::format("TCP(127.0.0.1:{}) : True", peer.Port()));
    game.SendMessage(Hi);
    game.HeartBeat();
    tcp.SendEmptyMessage(70'000);
    // The length is 0x10 = 16: 12 bytes of head after the length field and 4 of body. D3070000 is
    // 2003 with its low byte first.
    EXPECT_EQ(peer.Read(20), Hex("00000010 D3070000 00000000 00000000 0A026869"));
    EXPECT_EQ(peer.Read(16), Hex("0000000C F6010000 00000000 00000000"));
    // The heart beat's head carries 0, yet the beat has taken number 1, so this frame has number
    // 2. 70 11 01 00 is 0x11170 = 70,000, a command that needs more than two bytes.
    EXPECT_EQ(peer.Read(16), Hex("0000000C 70110100 02000000 00000000"));
}

TEST_F(TcpTest, AssemblesFramesHoweverTheyAreCut) {
    ConnectGameServer();
    for (const std::uint8_t byte : Hex("0000000F D3070000 09000000 00000000 0A0161")) {
        // Looked at before each byte goes out, so it holds for each incomplete state of the frame,
        // from no bytes to all but the last.
        EXPECT_THAT(texts, ElementsAre());
        peer.Send({&byte, 1});
        Testing::RunFrames();
    }
    // Two whole frames, one with a head and no body, and the first 6 bytes of a fourth message's
    // frame, cut in the middle of its command. The bare head is delivered too, as a message with
    // an empty text.
    peer.Send(Hex("0000000F D3070000 0A000000 00000000 0A0162  0000000C D3070000 0B000000 00000000  0000000F D307"));
    EXPECT_THAT(Awaited(texts, 3), ElementsAre("a", "b", ""));
    peer.Send(Hex("0000 0C000000 00000000 0A0163"));
    EXPECT_EQ(Awaited(texts, 4).back(), "c");
}

TEST_F(TcpTest, LargeFramesReachASlowReaderWholeAndInOrder) {
    Testing::ExpectErrors({"Send not Complete!"});
    const auto body = [](int number) {
        // With the 12 bytes of the head this makes the length field exactly 0x00400000. The
        // pattern differs by frame and by place, so mixed or shifted pieces show; its largest
        // value, 250 + 3, still fits a byte.
        Engine::Bytes bytes(0x400000 - 12);
        for (std::size_t i = 0; i < bytes.size(); i += 97) bytes[i] = static_cast<std::uint8_t>(i % 251 + number);
        return bytes;
    };
    ConnectGameServer();
    // The peer reads nothing yet, so these 16 MiB outgrow what the sockets take and the rest has
    // to wait in the client. The sends still report success.
    for (int number = 0; number < 4; ++number) EXPECT_TRUE(tcp.SendNetMessage(9, body(number), false, true));
    EXPECT_TRUE(Testing::Logged("还有协议正在发送"));

    for (int number = 0; number < 4; ++number) {
        ASSERT_EQ(peer.Read(16), Hex(fmt::format("00400000 09000000 0{}000000 00000000", number)));
        // Compared inside ASSERT_TRUE so that a mismatch does not print megabytes. It ends the
        // test, as later reads would start at the wrong place.
        ASSERT_TRUE(peer.Read(0x400000 - 12) == body(number));
    }
    EXPECT_TRUE(Testing::Logged("Send not Complete!"));
}

TEST_F(TcpTest, EnciphersWithTheDefaultKeyWhenTheLoginGaveNone) {
    Platform::Deployment::SetText("streamDefaultKey", "qmvtrhzkwd");
    PBNS::S2CLoginSdk login;
    // The login lists a command to encipher but brings no key of its own, which leaves the default
    // one.
    login.add_encryptcmds(PBNS::USER_NET_CHECK);
    game.SetEncrypt(login);
    ConnectGameServer();
    game.SendMessage(Hi);
    tcp.SendNetMessage(9, Hi(), false, true);
    // Only the body is enciphered, and it keeps its length of 4 bytes. Command 9 is not in the
    // login's list, so its body goes out as it is.
    EXPECT_EQ(peer.Read(20), Hex("00000010 D3070000 00000000 00000000 012883CB"));
    EXPECT_EQ(peer.Read(20), Hex("00000010 09000000 01000000 00000000 0A026869"));
}

TEST_F(TcpTest, BeatsEveryTenSecondsAndChecksTheConnectionOnceTheNetworkIsGone) {
    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    Testing::RunFor(10.1);
    // Without a connection the timer uses up no package numbers.
    EXPECT_EQ(tcp.PackageId(), 0);

    Platform::Device::SetReachability(Platform::NetworkReachability::LocalAreaNetwork);
    ConnectGameServer();
    Testing::RunFor(9.5);
    EXPECT_EQ(tcp.PackageId(), 0);
    Testing::RunFor(1);
    EXPECT_EQ(peer.Read(16), Hex("0000000C F6010000 00000000 00000000"));

    Platform::Device::SetReachability(Platform::NetworkReachability::NotReachable);
    Testing::RunFor(20);
    // Beats carry 0 in their heads but still count: after the first one these three are numbers 1,
    // 2 and 3, which leaves the counter at 4. The bodies 0801 and 0803 show the beats' own
    // numbers. In these 20 seconds two beats go out but only one check, and its answer is still
    // awaited at the end.
    EXPECT_EQ(peer.Read(18), Hex("0000000E F6010000 00000000 00000000 0801"));
    EXPECT_EQ(peer.Read(16), Hex("0000000C D3070000 02000000 00000000"));
    EXPECT_EQ(peer.Read(18), Hex("0000000E F6010000 00000000 00000000 0803"));
    EXPECT_EQ(tcp.PackageId(), 4);
    EXPECT_EQ(tcp.WaitingCmdCode(), 2003);
}

TEST_F(TcpTest, BeatsAndTimesOutByRealTimeWhenTheWallClockGoesBack) {
    ConnectGameServer();
    // If the beat were due by the wall clock, it would now be a day away. The same step back is
    // made again after the connect below, to cover its timeout of 8 seconds.
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::days(1));
    Testing::RunFor(10.5);
    EXPECT_EQ(peer.Read(16), Hex("0000000C F6010000 00000000 00000000"));

    Testing::TcpPeer silent;
    silent.StopAnswering();
    Connect(silent.Port());
    Testing::Clock().SetUtcNow(Engine::Clock::UtcNow() - std::chrono::days(1));
    Testing::RunFor(8.1);
    EXPECT_THAT(results, ElementsAre(false));
}

TEST_F(TcpTest, AConnectThatCannotSucceedReportsOneFailure) {
    // The second port is the peer's own once it is cut to 16 bits: 40,000 + 65,536 = 105,536 would
    // become 40,000 and the connect would succeed. It has to be refused before any such cut.
    const std::pair<std::string, int> targets[] = {
        {"127.0.0.1", Testing::ClosedPort()}, {"127.0.0.1", peer.Port() + 65'536}, {"not a host", peer.Port()}};
    for (const auto& [host, port] : targets) {
        results.clear();
        Connect(port, host);
        EXPECT_THAT(Awaited(results, 1), ElementsAre(false)) << host << ':' << port;
        EXPECT_FALSE(tcp.SendEmptyMessage(9));
    }
}

TEST_F(TcpTest, ASilentHostTimesOutOnceAndAReplacedConnectStaysSilent) {
    Testing::TcpPeer silent;
    silent.StopAnswering();
    Connect(silent.Port());
    // The second connect replaces the first, which must report neither now nor at its own timeout.
    // So one failure is expected after 8 seconds, not two.
    Connect(silent.Port());
    Testing::RunFor(7.9);
    EXPECT_THAT(results, ElementsAre());
    Testing::RunFor(0.2);
    EXPECT_THAT(results, ElementsAre(false));
    EXPECT_TRUE(tcp.IsNetError());

    // Completions run in order, so those of the aborted connects have run by the time this one has.
    Connect(peer.Port());
    peer.Accept();  // Else closing the peer at the end would reset the connection.
    EXPECT_THAT(Awaited(results, 2), ElementsAre(false, true));
}

// Status 4 stands for an end of the stream or a frame too large for the buffer, 5 for a reset or a
// length that cannot be right, and 10 for the client's own disconnect. A length of 0x0B = 11
// cannot even cover the 12 bytes of head that follow it.
TEST_F(TcpTest, EveryKindOfDropGivesOneNoticeWithItsStatus) {
    Testing::ExpectErrors({"Connection reset by peer", "Service.OnParse()", "A frame is shorter than its head"});
    auto oversized = Hex("FFFFFFFF");
    // As many bytes as the receive buffer holds, so that it fills up without the announced frame
    // ever being complete.
    oversized.resize(512'000);
    const struct {
        const char* what;
        std::function<void()> cause;
        int status;
    } cases[] = {
        {"peer closes", [&] { peer.Close(); }, 4},
        {"peer resets", [&] { peer.Abort(); }, 5},
        {"oversized frame", [&] { peer.Send(oversized); }, 4},
        {"zero length", [&] { peer.Send(Hex("00000000")); }, 5},
        {"length inside the head", [&] { peer.Send(Hex("0000000B D3070000 00000000 000000")); }, 5},
        {"two disconnects", [&] { game.DisConnect(), game.DisConnect(); }, 10},
    };
    for (const auto& [what, cause, status] : cases) {
        drops.clear();
        // Each case connects anew, which also shows that no kind of drop keeps the client from
        // connecting again.
        ConnectGameServer();
        cause();
        EXPECT_THAT(Awaited(drops, 1), ElementsAre(status)) << what;
        EXPECT_FALSE(network.SendTCPMessage(Hi())) << what;
    }
    EXPECT_EQ(Testing::CountLogged("head == 0"), 1);
}

TEST_F(TcpTest, TheLargestFrameThatFitsIsDelivered) {
    ConnectGameServer();
    // 0x0007CFFC is 511,996, the whole 512,000 less the length field. In the body, EC 9F 1F is the
    // text's length: 108 + 31 * 128 + 31 * 16,384 = 511,980, and 16 + 4 + 511,980 = 512,000.
    auto frame = Hex("0007CFFC D3070000 00000000 00000000 0AEC9F1F");
    frame.resize(512'000, 'x');
    peer.Send(frame);
    ASSERT_EQ(Awaited(texts, 1).size(), 1u);
    EXPECT_EQ(texts[0].size(), 511'980u);
    EXPECT_THAT(drops, ElementsAre());
}

TEST_F(TcpTest, AFloodWhileNoFrameRunsIsHeldBackByTcpAndThenDeliveredInOrder) {
    // Each frame carries its number in the first 4 bytes of a 60-byte body.
    constexpr std::int32_t Frames = 1 << 18;
    auto frame = Hex("00000048 F7010000 00000000 00000000");
    frame.resize(frame.size() + 60);
    Engine::Bytes flood;
    for (std::int32_t number = 0; number < Frames; ++number) {
        // Low byte first: number 258 becomes 02 01 00 00.
        for (int i = 0; i < 4; ++i) frame[16 + i] = static_cast<std::uint8_t>(number >> 8 * i);
        flood.insert(flood.end(), frame.begin(), frame.end());
    }
    std::vector<std::int32_t> numbers;
    handlers.RegisterMessage(503, [&](CNetRecvMsg& message) {
        numbers.push_back(BufferReader::Int32At(message.m_DataMsg->stream.bytes, 0));
    });
    ConnectGameServer();

    // Without frames nothing is delivered, and once the client holds its share the sender can put out no more.
    std::span<const std::uint8_t> rest(flood);
    // Ends once the peer's socket has taken nothing for 300 ms; each byte taken starts the wait
    // again.
    for (auto lastTaken = std::chrono::steady_clock::now(); std::chrono::steady_clock::now() - lastTaken < 300ms;) {
        if (const std::size_t taken = peer.SendSome(rest)) {
            rest = rest.subspan(taken);
            lastTaken = std::chrono::steady_clock::now();
        }
    }
    // The flood is 262,144 frames of 76 bytes, about 19 MiB. With more than half of it unsent, the
    // client must have stopped reading.
    EXPECT_GT(rest.size(), flood.size() / 2);

    ASSERT_TRUE(Testing::Await([&] {
        // Offers the rest piece by piece between frames, because each delivery makes room for only
        // a part of it.
        rest = rest.subspan(peer.SendSome(rest));
        return std::ssize(numbers) == Frames;
    }));
    EXPECT_TRUE(std::ranges::equal(numbers, std::views::iota(0, Frames)));
    EXPECT_THAT(drops, ElementsAre());
}

// The inbox is emptied by the main thread while the I/O thread is between a parse that stopped at the full inbox and
// its next step. The frames that the parse left behind still arrive, though the server sends nothing more.
TEST_F(TcpTest, FramesLeftAtAFullInboxArriveWhenItIsEmptiedJustAfterTheParse) {
    // Nine frames that leave the inbox a few bytes short of full, then three small ones, the first of which fills it.
    constexpr std::size_t BigFrames = 9;
    // Rounding down keeps the nine frames 1 to 9 bytes below the bound. With a bound of 1,000 each
    // would cost 999 / 9 = 111, together 999.
    constexpr std::size_t BigCost = (MessageInbox::MaxUndeliveredBytes - 1) / BigFrames;
    Engine::Bytes big;
    for (std::size_t number = 0; number < BigFrames; ++number) {
        auto frame = Hex("00000000 F7010000 00000000 00000000");
        // A message costs its body plus a fixed amount, so the body is BigCost less that amount,
        // behind 16 bytes of length and head.
        frame.resize(16 + BigCost - MessageInbox::MessageCostBytes, std::uint8_t(number));
        const auto length = TcpService::ReverseUInt(std::uint32_t(frame.size() - 4));
        std::memcpy(frame.data(), &length, 4);
        big.insert(big.end(), frame.begin(), frame.end());
    }
    // A frame larger than the receive buffer would end the connection and never reach the inbox.
    ASSERT_LT(big.size() / BigFrames, TcpConnection::MAX_BUFFER_SIZE);
    const auto small =
        Hex("0000000F D3070000 00000000 00000000 0A0161  0000000F D3070000 00000000 00000000 0A0162"
            "0000000F D3070000 00000000 00000000 0A0163");

    // Both threads wait for each other with these, so that the emptying falls between the parse and what follows it.
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t parsed = 0;
    bool stoppedShort = false, emptied = false;
    // Bounded, so that a lost signal fails the test and does not hang it. The predicates read
    // shared values and need the lock held.
    const auto waitFor = [&](std::unique_lock<std::mutex>& lock, const auto& done) {
        return changed.wait_for(lock, 20s, done);
    };
    tcp.OnParsed = [&](Engine::ByteView received, std::size_t taken) {
        std::unique_lock lock(mutex);
        parsed += taken;
        // True once a small frame has been taken and others were left in the buffer, the state
        // this test is about.
        stoppedShort = parsed > big.size() && taken < received.size();
        changed.notify_all();
        if (stoppedShort) {
            // Holds the I/O thread right after the parse until the main thread has emptied the
            // inbox. The wait lets go of the mutex, which the handler below needs.
            EXPECT_TRUE(waitFor(lock, [&] { return emptied; }));
        }
    };
    std::size_t bigDelivered = 0;
    handlers.RegisterMessage(503, [&](CNetRecvMsg&) {
        // The first delivery takes the whole inbox before it hands anything over.
        const std::lock_guard lock(mutex);
        emptied = true;
        ++bigDelivered;
        changed.notify_all();
    });

    // The connect's report runs in the main thread's turn with the messages, before it takes them, so the test waits
    // there for the inbox to fill.
    bool sent = false;
    game.Connect("127.0.0.1", peer.Port(), [&] {
        std::unique_lock lock(mutex);
        std::span<const std::uint8_t> rest(big);
        for (const auto deadline = std::chrono::steady_clock::now() + 20s;
             !rest.empty() && std::chrono::steady_clock::now() < deadline;) {
            // Sending under the lock would block OnParsed on the I/O thread; the client would stop
            // reading and the sockets would fill up.
            lock.unlock();
            rest = rest.subspan(peer.SendSome(rest));
            lock.lock();
        }
        // The small frames go out only after all big ones are parsed, so that they are parsed on
        // their own.
        ASSERT_TRUE(waitFor(lock, [&] { return parsed == big.size(); }));
        ASSERT_EQ(peer.SendSome(small), small.size());
        ASSERT_TRUE(waitFor(lock, [&] { return stoppedShort; }));
        // A failed ASSERT above only leaves this callback. The flag then stays false, and the wait
        // outside ends the test.
        sent = true;
    });
    peer.Accept();
    ASSERT_TRUE(Testing::Await([&] { return sent; }));

    EXPECT_THAT(Awaited(texts, 3), ElementsAre("a", "b", "c"));
    EXPECT_EQ(bigDelivered, BigFrames);
    EXPECT_THAT(drops, ElementsAre());
    // Closed first, since the callback refers to locals of this test and must not be called after
    // they are gone.
    tcp.Close();
    tcp.OnParsed = nullptr;
}

TEST_F(TcpTest, AFailingHandlerOrBodyCostsOnlyItsOwnMessageAndABadBodyEndsTheConnection) {
    Testing::ExpectErrors({"broken handler", "is not a valid S2CNetCheck"});
    handlers.RegisterMessage(9, [](CNetRecvMsg&) { throw std::runtime_error("broken handler"); });
    ConnectGameServer();
    peer.Send(Hex("0000000C 09000000 00000000 00000000  0000000F D3070000 00000000 00000000 0A0161"));
    EXPECT_THAT(Awaited(texts, 1), ElementsAre("a"));
    EXPECT_THAT(drops, ElementsAre());

    // 0A05 announces 5 bytes of text and none follow, so the body cannot be decoded. The frame
    // behind it is still delivered before the drop is noticed.
    peer.Send(Hex("0000000E D3070000 00000000 00000000 0A05  0000000F D3070000 00000000 00000000 0A0162"));
    EXPECT_THAT(Awaited(drops, 1), ElementsAre(5));
    EXPECT_THAT(texts, ElementsAre("a", "b"));
    EXPECT_THAT(Testing::Errors(), ElementsAre(HasSubstr("broken handler"), HasSubstr("cmd=2003")));
}

TEST_F(TcpTest, HandlersMayDisconnectAndReconnect) {
    tcp.SetDisConnectHandle([&](TcpConnection::State) { Connect(peer.Port()); });
    network.ConnectTCP("127.0.0.1", peer.Port(), [&](bool) {
        // Runs inside the connect's own report: the disconnect calls the handler above, which
        // starts the next connect before this callback has returned.
        network.SendTCPMessage(Hi());
        network.DisConnectTCP();
    });
    EXPECT_THAT(Awaited(results, 1), ElementsAre(true));
    peer.Accept();
    peer.Accept();
    network.SendTCPMessage(Hi());
    // Package number 1, as the first connection's message took 0: a reconnect does not restart the
    // count.
    EXPECT_EQ(peer.Read(20), Hex("00000010 D3070000 01000000 00000000 0A026869"));
}

TEST_F(TcpTest, ReconnectsFromTheNoticeOfAnImmediateDrop) {
    const auto connect = [&] { game.Connect("127.0.0.1", peer.Port(), [&] { results.push_back(true); }); };
    On<PBNS::TCPDisconnect>(PBNS::CLIENT_TCP_DISCONNECT, [&](const auto&) { connect(); });
    connect();
    // Each Accept gives up the connection before it, and that drop's notice starts the next
    // connect. The last of the 20 stays open, hence 19 drops.
    for (int round = 0; round < 20; ++round) peer.Accept();
    EXPECT_EQ(Awaited(results, 20).size(), 20u);
    EXPECT_EQ(drops, std::vector(19, 4));
}

TEST_F(TcpTest, NothingOfAClosedConnectionReachesTheNextOne) {
    const auto frame = Hex("0000000F D3070000 00000000 00000000 0A0161");
    for (int round = 0; round < 20; ++round) {
        ConnectGameServer();
        // No frame runs between this send and the next round, so the message may still be on its
        // way or waiting in the inbox when its connection is replaced.
        peer.Send(frame);
    }
    tcp.Close();
    // A message posted locally while the connection is closed must not show up in texts either.
    game.PostLocalMessage(PBNS::USER_NET_CHECK, Hi());
    Testing::RunFrames();
    ConnectGameServer();
    peer.Send(Hex("0000000F D3070000 00000000 00000000 0A0162"));
    EXPECT_THAT(Awaited(texts, 1), ElementsAre("b"));
    EXPECT_THAT(drops, ElementsAre());
}

TEST_F(TcpTest, QuittingClosesTheConnection) {
    ConnectGameServer();
    Engine::Application::Shutdown();
    EXPECT_TRUE(peer.SeesEnd());
}
