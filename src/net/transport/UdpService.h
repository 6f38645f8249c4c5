// Messages as single datagrams within a session: no order, no acknowledgement, no resend and no cipher.
// docs/messaging.md has the two layouts. Call it on the main thread only.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <string>

#include "framework/core/Singleton.h"
#include "net/message/BufferWriter.h"
#include "net/message/MessageInbox.h"
#include "net/transport/UdpConnection.h"

class UdpService : public Corvane::Singleton<UdpService> {
public:
    enum class StateType { None = 0, Init = 1, Connection = 2, Error = 100 };

    IMessageAgent* LogicHandleMessage = nullptr;
    std::function<void(const std::string&)> OnLog;

    // Closes the service and starts a new session.
    void Init(int newSessionId);
    // After a failed connect every send fails.
    bool Connect(const std::string& ip, int port);
    // Drops the connection and its undelivered messages; the package counter runs on.
    void Close();
    // Closes and restarts the counter.
    void Clear();

    // Nothing waits for a datagram's reply, whatever `isWaiting` says.
    bool SendNetMessage(int msgID, const NetMessage& data, bool /*isWaiting*/) {
        return SendBody(msgID, EncodeMessage(data));
    }
    bool SendEmptyMessage(int msgID) { return SendBody(msgID, {}); }

    // Once a frame: delivers the messages that have arrived.
    bool Process();

    // A socket on the wildcard address needs nothing when the network changes.
    void OnNetworkTypeChange() {}
    std::string ToString() const { return m_connection ? m_connection->ToString() : "UDP..."; }

private:
    bool SendBody(int msgID, Engine::ByteView body);
    // Runs on the I/O thread. Drops the datagram while the inbox is full.
    void OnParse(Engine::ByteView datagram);

    std::shared_ptr<UdpConnection> m_connection;
    std::string m_ip;
    int m_port = 0;
    StateType m_state = StateType::Init;
    int sessionId = 0;
    std::uint32_t packageId = 0;  // Unsigned so that it may wrap.
    BufferWriter m_writer;
    MessageInbox inbox;
    std::atomic<int> droppedDatagrams = 0;  // Since the last delivery.
};
