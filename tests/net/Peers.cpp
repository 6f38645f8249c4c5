#include "net/Peers.h"

#include <netinet/tcp.h>
#include <unistd.h>

#include "support/Harness.h"

namespace Testing {
namespace {

sockaddr* Generic(sockaddr_in& address) { return reinterpret_cast<sockaddr*>(&address); }

void Require(const std::function<bool()>& done) {
    if (!Await(done)) throw std::runtime_error("The peer waited in vain");
}

}  // namespace

Engine::Bytes Hex(std::string_view digits) {
    std::string packed(digits);
    std::erase(packed, ' ');
    Engine::Bytes bytes;
    for (std::size_t i = 0; i < packed.size(); i += 2) bytes.push_back(std::stoi(packed.substr(i, 2), nullptr, 16));
    return bytes;
}

PeerSocket::PeerSocket(int type) : descriptor(socket(AF_INET, type | SOCK_NONBLOCK, 0)) {
    socklen_t size = sizeof address;
    if (bind(descriptor, Generic(address), size) != 0) throw std::runtime_error("The peer found no port");
    getsockname(descriptor, Generic(address), &size);
}

PeerSocket::~PeerSocket() { close(descriptor); }

TcpPeer::TcpPeer() : PeerSocket(SOCK_STREAM) { listen(descriptor, 16); }

TcpPeer::~TcpPeer() {
    Close();
    for (const int filler : fillers) close(filler);
}

void TcpPeer::Accept() {
    Close();
    Require([&] { return (connection = accept4(descriptor, nullptr, nullptr, SOCK_NONBLOCK)) >= 0; });
    const int on = 1;
    setsockopt(connection, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
}

void TcpPeer::StopAnswering() {
    listen(descriptor, 0);
    for (int i = 0; i < 4; ++i) {
        fillers.push_back(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0));
        connect(fillers.back(), Generic(address), sizeof address);
    }
}

void TcpPeer::Send(Engine::ByteView bytes) {
    Require([&] {
        const auto sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
        if (sent > 0) bytes = bytes.subspan(sent);
        return bytes.empty();
    });
}

std::size_t TcpPeer::SendSome(Engine::ByteView bytes) {
    const auto sent = send(connection, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    return sent > 0 ? static_cast<std::size_t>(sent) : 0;
}

Engine::Bytes TcpPeer::Read(std::size_t count) {
    Engine::Bytes bytes(count);
    std::span rest(bytes);
    Require([&] {
        const auto received = recv(connection, rest.data(), rest.size(), 0);
        if (received > 0) rest = rest.subspan(received);
        return rest.empty();
    });
    return bytes;
}

bool TcpPeer::SeesEnd() {
    char byte = 0;
    ssize_t received = -1;
    Require([&] { return (received = recv(connection, &byte, 1, 0)) >= 0; });
    return received == 0;
}

void TcpPeer::Close() {
    if (connection >= 0) close(std::exchange(connection, -1));
}

void TcpPeer::Abort() {
    const linger atOnce{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection, SOL_SOCKET, SO_LINGER, &atOnce, sizeof atOnce);
    Close();
}

Engine::Bytes UdpPeer::Read() {
    Engine::Bytes datagram(65'536);
    socklen_t size = sizeof client;
    ssize_t received = -1;
    Require([&] {
        received = recvfrom(descriptor, datagram.data(), datagram.size(), 0, Generic(client), &size);
        return received >= 0;
    });
    datagram.resize(received);
    return datagram;
}

void UdpPeer::Send(Engine::ByteView datagram) {
    sendto(descriptor, datagram.data(), datagram.size(), 0, Generic(client), sizeof client);
}

}  // namespace Testing
