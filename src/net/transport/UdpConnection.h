// A datagram socket that talks to one server and drops what anybody else sends. Own it through a shared_ptr, because
// the pending receive keeps it alive. Safe on any thread.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "engine/base/Bytes.h"

class UdpConnection : public std::enable_shared_from_this<UdpConnection> {
public:
    enum class UdpState { None = 0, Initialized = 1, ERROR = 100, Close = 101 };

    // Runs on the I/O thread under the connection's lock: never after Close has returned, and it must not call the
    // connection.
    using ReceiveHandler = std::function<void(Engine::ByteView)>;

    explicit UdpConnection(ReceiveHandler handle) : m_handle(std::move(handle)) {}

    void Initialize() { state = UdpState::Initialized; }
    UdpState updState() const { return state; }
    bool IsErrorState() const { return state >= UdpState::ERROR; }

    // Resolves the name on the calling thread and starts receiving. A failure is logged and leaves no socket.
    bool Connect(const std::string& hostname, int port);
    void Close();
    // Sends one datagram at once. False when there is no socket or the send fails.
    bool Send(Engine::ByteView datagram);

    std::string ToString() const;

private:
    struct Socket;

    // Needs the lock.
    bool Receive();
    void OnReceived(const Socket& socket, std::error_code error, std::size_t count);

    const ReceiveHandler m_handle;
    std::atomic<UdpState> state = UdpState::Initialized;

    mutable std::mutex mutex;
    std::shared_ptr<Socket> udpClient;
    std::string remoteText;  // Outlasts the socket.
};
