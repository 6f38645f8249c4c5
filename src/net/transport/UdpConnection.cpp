/*
 * Exchanges datagrams with one server through an asynchronous Asio socket. Connect resolves the
 * name, puts a new Socket in place and starts a receive; a completion that succeeds hands on what
 * that server sent and starts the next receive. Connect, Send, Close and OnReceived share the
 * socket pointer under one mutex, and the pointer also tells a completion whether its socket is
 * still the current one.
 */
#include "net/transport/UdpConnection.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "net/transport/IoThread.h"

using asio::ip::udp;

struct UdpConnection::Socket {
    explicit Socket(const udp::endpoint& server) : remoteEP(server) {}

    // Must stay declared before the socket, whose initializer takes the protocol, IPv4 or IPv6,
    // from it.
    const udp::endpoint remoteEP;
    // Bound to the wildcard address and any port, so that it can receive before it has sent.
    udp::socket datagrams{IoThread::Instance().context, udp::endpoint(remoteEP.protocol(), 0)};
    udp::endpoint sender;
    std::array<std::uint8_t, 65'536> received;  // No datagram is larger.
};

bool UdpConnection::Connect(const std::string& hostname, int port) {
    Close();
    Initialize();
    try {
        const auto server = IoThread::Instance().Resolve<udp>(hostname, port).front();
        // Taken after the name is resolved, so that a slow lookup does not hold up other callers.
        const std::lock_guard lock(mutex);
        remoteText = Engine::Format("{0}:{1}", server.address().to_string(), server.port());
        udpClient = std::make_shared<Socket>(server);
        return Receive();
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("udp connect Error ====================={0},hostname={1},port={2}",
                               Engine::EscapeControls(error.what()), Engine::EscapeControls(hostname), port);
        return false;
    }
}

void UdpConnection::Close() {
    state = UdpState::Close;
    const std::lock_guard lock(mutex);
    std::error_code ignored;
    // The pointer is cleared before the aborted receive can take the lock, so OnReceived returns
    // without logging the abort.
    if (const auto socket = std::exchange(udpClient, nullptr)) socket->datagrams.close(ignored);
}

bool UdpConnection::Send(Engine::ByteView datagram) {
    const std::lock_guard lock(mutex);
    if (!udpClient) return false;
    std::error_code error;
    udpClient->datagrams.send_to(asio::buffer(datagram.data(), datagram.size()), udpClient->remoteEP, 0, error);
    if (error) Logger::LogErrorFormat("UdpConnection Send exception: {0}", error.message());
    return !error;
}

bool UdpConnection::Receive() {
    // Holding the socket keeps its buffer and sender in place until the receive completes. It also
    // keeps the address from being reused, on which the comparison in OnReceived relies.
    const auto completion = [self = shared_from_this(), socket = udpClient](std::error_code error, std::size_t count) {
        self->OnReceived(*socket, error, count);
    };
    try {
        udpClient->datagrams.async_receive_from(asio::buffer(udpClient->received), udpClient->sender, completion);
        return true;
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("udp Receive ERROR: {0}", Engine::EscapeControls(error.what()));
        return false;
    }
}

void UdpConnection::OnReceived(const Socket& socket, std::error_code error, std::size_t count) {
    const std::lock_guard lock(mutex);
    if (&socket != udpClient.get()) return;  // Closed or replaced meanwhile.
    if (error) return Logger::LogException(std::system_error(error));
    if (socket.sender == socket.remoteEP && count > 0) m_handle({socket.received.data(), count});
    Receive();
}

std::string UdpConnection::ToString() const {
    const std::lock_guard lock(mutex);
    return remoteText.empty() ? "UDP..." : "UDP(" + remoteText + ")";
}
