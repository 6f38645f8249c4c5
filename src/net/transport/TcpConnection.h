// One TCP socket, used once: a connect with a time-out, a receive loop into a fixed buffer, and a queue of frames that
// go out whole and in order. Own it through a shared_ptr, because pending completions keep it alive. Safe on any
// thread once the handlers are set.
#pragma once

#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>

#include "engine/base/Clock.h"
#include "engine/base/Stream.h"

class TcpConnection : public std::enable_shared_from_this<TcpConnection> {
public:
    // The numbers reach handlers as the status of the disconnect notice.
    enum class State {
        Initialized,  // Connecting or up.
        Connected,
        ConnectFailed,
        DisconTimeout,
        DisconRecvErr1,  // The peer closed, or a frame does not fit the buffer.
        DisconRecvErr2,  // A receive failed, or what it brought is malformed.
        DisconRecvErr3,  // A receive could not be started.
        DisconSendErr1,  // More was sent than asked for.
        DisconSendErr2,  // A send failed.
        DisconSendErr3,  // A send could not be started.
        Close
    };

    static constexpr std::size_t MAX_BUFFER_SIZE = 512'000;
    static constexpr double INTERVAL_TIME_OUT = 8;  // Seconds.

    // What the receive handler took of the bytes, and whether it stopped because what it hands the frames to holds
    // all it may. Then nothing more is read, so that TCP holds the sender back, until Resume.
    struct Taken {
        std::size_t bytes = 0;
        bool full = false;
    };
    // Gets all unconsumed bytes; throwing ends the connection.
    using ReceiveHandler = std::function<Taken(Engine::ByteBuffer)>;

    // The receive and connect handlers run under the connection's lock, so neither runs after Close has returned, and
    // neither may call the connection. Each of these two runs at most once.
    std::function<void(bool success)> connectHandle;
    std::function<void(State)> disconnectHandle;

    explicit TcpConnection(ReceiveHandler handle);
    ~TcpConnection();

    // The time-out is INTERVAL_TIME_OUT whatever is passed. The name is resolved on the calling thread.
    void Connect(const std::string& hostname, int port, int timeout = 0);
    // Fails a connect that has taken too long. True when it did so now.
    bool TimeOutCheck();
    // False unless the connection is up.
    bool Send(Engine::Bytes data);
    // Ends a connecting or live connection and tells the disconnect handler.
    void Disconnect(State reason);
    // Ends the connection and tells nobody.
    void Close();
    // Reads on after a full receive handler has stopped the reading: first what the buffer still holds, then from the
    // socket.
    void Resume();

    State state() const;
    std::string ToString() const;

private:
    struct Socket;
    using Failure = std::optional<State>;

    // Runs a step under the lock, and disconnects outside it when the step fails.
    template <class Step>
    void Locked(Step step);
    template <class Method>
    auto Completion(Method method);

    // All of these need the lock.
    void Initialize();
    void ConnectNextAddress();
    Failure OnConnected(std::error_code error);
    void ReportConnect(bool success);
    void FailConnect();
    Failure Receive();
    Failure OnReceived(std::error_code error, std::size_t count);
    Failure TakeReceived();
    Failure OnResumed();
    Failure BeginSend();
    Failure OnSent(std::error_code error, std::size_t sent);
    void CloseAndJoin();
    bool IsUp() const { return m_socket && !m_connect; }

    const ReceiveHandler m_handle;

    mutable std::mutex mutex;
    State m_state = State::Initialized;
    std::unique_ptr<Socket> m_socket;
    std::optional<std::string> m_connect;  // The target of the pending connect, whose time-out is being watched.
    double beginConnTime = 0;              // Real time, which setting the wall clock does not move.

    Engine::Bytes recvBuffer = Engine::Bytes(MAX_BUFFER_SIZE);
    std::size_t m_pos = 0;
    bool receiveHeld = false;  // Set while a full receive handler keeps the next receive from starting.

    Engine::Bytes sending;     // The frame in flight.
    std::size_t sendSize = 0;  // What is left of it; 0 when nothing is in flight.
    std::deque<Engine::Bytes> sendQueue;
};
