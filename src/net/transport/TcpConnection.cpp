/*
 * Drives one asio socket through chains of completions, in which each connect attempt, receive or
 * send starts the next. Steps run under the mutex and return a Failure, which Locked turns into a
 * disconnect once the lock is free. Whether the connection is up is told by IsUp, a socket without
 * a pending connect, because m_state is Initialized both while connecting and afterwards. Teardown
 * drops the socket and the pending connect, and late completions recognise it by that.
 */
#include "net/transport/TcpConnection.h"

#include <cstring>

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "net/transport/IoThread.h"

using asio::ip::tcp;

// tried counts the addresses already attempted and so is also the index of the next one.
struct TcpConnection::Socket {
    tcp::socket stream{IoThread::Instance().context};
    std::vector<tcp::endpoint> addresses;
    std::size_t tried = 0;
};

template <class Step>
void TcpConnection::Locked(Step step) {
    std::unique_lock lock(mutex);
    const Failure failure = step();
    // Disconnect takes the same mutex, which is not recursive, so it must be free by then.
    lock.unlock();
    if (failure) Disconnect(*failure);
}

// Wraps a member function as an asio handler. The captured shared_ptr keeps the connection alive
// until the handler is gone, and the method's Failure passes through Locked.
template <class Method>
auto TcpConnection::Completion(Method method) {
    return [self = shared_from_this(), method](auto... results) {
        self->Locked([&] { return std::invoke(method, self, results...); });
    };
}

TcpConnection::TcpConnection(ReceiveHandler handle) : m_handle(std::move(handle)) {}
// Defined here because unique_ptr needs the complete Socket to delete it.
TcpConnection::~TcpConnection() = default;

void TcpConnection::Initialize() {
    m_pos = 0;
    receiveHeld = false;
    // From here IsUp is true and TimeOutCheck no longer watches this connection.
    m_connect.reset();
    sendSize = 0;
    sendQueue.clear();
    m_state = State::Initialized;
}

void TcpConnection::Connect(const std::string& hostname, int port, int /*timeout*/) {
    const std::lock_guard lock(mutex);
    if (m_connect) {
        return Logger::LogErrorFormat(" Connect: {0}:{1}, m_connect is not null, ={2}",
                                      Engine::EscapeControls(hostname), port, *m_connect);
    }
    Logger::LogWarningFormat("================ 连接地址：{0} : {1}", Engine::EscapeControls(hostname), port);
    // A failed lookup throws, so the connect handler then hears of it on the calling thread,
    // before Connect returns.
    try {
        m_socket = std::make_unique<Socket>();
        m_socket->addresses = IoThread::Instance().Resolve<tcp>(hostname, port);
        m_connect = Engine::Format("{0}:{1}", hostname, port);
        beginConnTime = Engine::Clock::RealTime();
        ConnectNextAddress();
    } catch (const std::exception&) {
        FailConnect();
    }
}

void TcpConnection::ConnectNextAddress() {
    // A socket whose connect failed cannot be used again; async_connect opens a fresh one.
    std::error_code ignored;
    m_socket->stream.close(ignored);
    m_socket->stream.async_connect(m_socket->addresses[m_socket->tried++], Completion(&TcpConnection::OnConnected));
}

TcpConnection::Failure TcpConnection::OnConnected(std::error_code error) {
    if (!m_connect) return {};  // Closed or timed out meanwhile.
    if (!error) {
        Initialize();
        ReportConnect(true);
        return Receive();
    }
    // tried already counts the attempt that just failed. With 2 addresses it is 1 after the first
    // failure, so the second address follows, and 2 after the next, which fails the connect.
    if (m_socket->tried < m_socket->addresses.size()) {
        ConnectNextAddress();
    } else {
        FailConnect();
    }
    return {};
}

void TcpConnection::ReportConnect(bool success) {
    // The handler is moved out before the call, so a second report finds nothing to run.
    if (const auto handle = std::exchange(connectHandle, nullptr)) handle(success);
}

void TcpConnection::FailConnect() {
    // Disconnect ignores this state, so a failed connect is not followed by a disconnect notice.
    m_state = State::ConnectFailed;
    CloseAndJoin();
    ReportConnect(false);
}

bool TcpConnection::TimeOutCheck() {
    const std::lock_guard lock(mutex);
    // The clock starts after the name lookup and is not restarted for each address, so all
    // attempts share the 8 seconds.
    if (!m_connect || Engine::Clock::RealTime() - beginConnTime <= INTERVAL_TIME_OUT) return false;
    FailConnect();
    return true;
}

TcpConnection::Failure TcpConnection::Receive() {
    // The handler has left a full buffer untouched, so its frame can never be completed. Receiving
    // into the empty rest would finish at once with nothing read.
    if (m_pos == recvBuffer.size()) return State::DisconRecvErr1;
    try {
        m_socket->stream.async_receive(asio::buffer(recvBuffer) + m_pos, Completion(&TcpConnection::OnReceived));
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("Receive exception: {0}", Engine::EscapeControls(error.what()));
        return State::DisconRecvErr3;
    }
    return {};
}

TcpConnection::Failure TcpConnection::OnReceived(std::error_code error, std::size_t count) {
    // Closing the socket aborts the pending receive. That is no failure, as whoever closed it has
    // already set the state.
    if (error == asio::error::operation_aborted) {
        Logger::LogWarning(error.message());
        return {};
    }
    // A completion that was already queued when the socket closed arrives with its own result
    // instead of an abort.
    if (!m_socket) return {};
    if (error == asio::error::eof) return State::DisconRecvErr1;
    if (error) {
        Logger::LogException(std::system_error(error));
        return State::DisconRecvErr2;
    }
    m_pos += count;
    return TakeReceived();
}

TcpConnection::Failure TcpConnection::TakeReceived() {
    try {
        // Held for the handler's own reason to stop: asked again later, a full recipient may have been emptied
        // meanwhile, and the frames left in the buffer would wait for the peer to send more.
        const Taken taken = m_handle({recvBuffer.data(), m_pos});
        // With 100 bytes held and 30 taken, the last 70 move to the front and the next receive
        // appends at 70. The ranges may overlap, hence memmove.
        m_pos -= taken.bytes;
        if (taken.bytes > 0) std::memmove(recvBuffer.data(), recvBuffer.data() + taken.bytes, m_pos);
        receiveHeld = taken.full;
    } catch (const std::exception& failure) {
        Logger::LogException(failure);
        return State::DisconRecvErr2;
    }
    // A held connection ends the receive chain here without failing; Resume starts it again.
    return receiveHeld ? Failure() : Receive();
}

void TcpConnection::Resume() {
    const std::lock_guard lock(mutex);
    // Clearing the flag at once means that a repeated call posts nothing, so two receives never
    // run side by side.
    if (!std::exchange(receiveHeld, false) || !IsUp()) return;
    // The receive handler runs on the I/O thread only.
    asio::post(m_socket->stream.get_executor(), Completion(&TcpConnection::OnResumed));
}

TcpConnection::Failure TcpConnection::OnResumed() {
    // The connection may have closed between the post and this run.
    if (!IsUp()) return {};
    return TakeReceived();
}

// True means taken for sending, not sent: if the send then fails to start, the result is still
// true and the disconnect handler gets the failure.
bool TcpConnection::Send(Engine::Bytes data) {
    bool accepted = false;
    Locked([&]() -> Failure {
        accepted = IsUp();
        // An empty frame is accepted but dropped, since its sendSize of 0 would read as nothing in
        // flight.
        if (!accepted || data.empty()) return {};
        if (sendSize == 0) {
            sending = std::move(data);
            sendSize = sending.size();
            return BeginSend();
        }
        Logger::LogWarningFormat("Connection.Send(),还有协议正在发送,sendSize={0},sendQueue.Count={1}", sendSize,
                                 sendQueue.size());
        sendQueue.push_back(std::move(data));
        return {};
    });
    return accepted;
}

TcpConnection::Failure TcpConnection::BeginSend() {
    try {
        // Skips what has already gone out: of 100 bytes with sendSize 40, the rest starts at 60.
        // The buffer must not change until OnSent runs.
        const auto rest = asio::buffer(sending) + (sending.size() - sendSize);
        m_socket->stream.async_send(rest, Completion(&TcpConnection::OnSent));
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("Send exception: {0}", Engine::EscapeControls(error.what()));
        return State::DisconSendErr3;
    }
    return {};
}

TcpConnection::Failure TcpConnection::OnSent(std::error_code error, std::size_t sent) {
    if (!m_socket) return {};
    if (error) {
        Logger::LogWarningFormat("SendCallback exception: {0}", error.message());
        return State::DisconSendErr2;
    }
    if (sent > sendSize) return State::DisconSendErr1;
    if (sent < sendSize) {
        Logger::LogErrorFormat("Send not Complete! offset = {0}< asyncState.sendSize = {1}", sent, sendSize);
    }
    sendSize -= sent;
    // The next frame moves in only when the current one is out completely, so frames never mix.
    if (sendSize == 0) {
        if (sendQueue.empty()) return {};
        sending = std::move(sendQueue.front());
        sendQueue.pop_front();
        sendSize = sending.size();
    }
    return BeginSend();
}

void TcpConnection::Disconnect(State reason) {
    {
        const std::lock_guard lock(mutex);
        // The first caller changes the state and later ones return here, so a send and a receive
        // that both fail give one notice.
        if (m_state != State::Initialized && m_state != State::Connected) return;
        m_state = reason;
        CloseAndJoin();
    }
    if (disconnectHandle) disconnectHandle(reason);
}

void TcpConnection::Close() {
    const std::lock_guard lock(mutex);
    m_state = State::Close;
    CloseAndJoin();
    connectHandle = nullptr;  // What it owns must not be released by a late completion on the I/O thread.
}

void TcpConnection::CloseAndJoin() {
    std::error_code ignored;
    if (IsUp()) m_socket->stream.shutdown(tcp::socket::shutdown_both, ignored);
    // Destroying the socket cancels its operations, but their handlers still run later and must
    // find it gone.
    m_socket.reset();
    m_connect.reset();
}

TcpConnection::State TcpConnection::state() const {
    const std::lock_guard lock(mutex);
    return m_state;
}

std::string TcpConnection::ToString() const {
    const std::lock_guard lock(mutex);
    if (!m_socket) return "TCP...";
    std::error_code error;
    const auto remote = m_socket->stream.remote_endpoint(error);
    return error ? "TCP..." : Engine::Format("TCP({1}:{2}) : {0}", IsUp(), remote.address().to_string(), remote.port());
}
