// The far ends of the messaging tests: plain loopback sockets that the test drives between frames.
#pragma once

#include <netinet/in.h>

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Bytes.h"

namespace Testing {

// "00 0C F601" as bytes; spaces are for the reader.
Engine::Bytes Hex(std::string_view digits);

class PeerSocket {
public:
    PeerSocket(const PeerSocket&) = delete;
    PeerSocket& operator=(const PeerSocket&) = delete;

    int Port() const { return ntohs(address.sin_port); }

protected:
    explicit PeerSocket(int type);
    ~PeerSocket();

    const int descriptor;
    sockaddr_in address{.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
};

// Whatever waits runs frames meanwhile, and throws when it waits in vain.
class TcpPeer : public PeerSocket {
public:
    TcpPeer();
    ~TcpPeer();

    // Takes the next connection in place of the present one.
    void Accept();
    // Fills the backlog, so that later connects get no answer at all.
    void StopAnswering();

    void Send(Engine::ByteView bytes);
    // Sends what the socket takes at once, running no frames. How many bytes it took.
    std::size_t SendSome(Engine::ByteView bytes);
    Engine::Bytes Read(std::size_t count);
    // True once the client has closed its end; false when it sends something instead.
    bool SeesEnd();
    void Close();
    void Abort();  // With a reset.

private:
    int connection = -1;
    std::vector<int> fillers;
};

class UdpPeer : public PeerSocket {
public:
    sockaddr_in client{};  // The sender of the latest datagram.

    UdpPeer() : PeerSocket(SOCK_DGRAM) {}

    Engine::Bytes Read();
    void Send(Engine::ByteView datagram);
};

}  // namespace Testing
