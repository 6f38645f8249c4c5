// Messages over the one TCP connection: framing, the body cipher, and the hand-over of messages and connection events
// to the main thread in Process. docs/messaging.md has the frame's layout. Call it on the main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <unordered_set>

#include "framework/core/Singleton.h"
#include "net/message/BufferWriter.h"
#include "net/message/MessageInbox.h"
#include "net/transport/TcpConnection.h"

class TcpService : public Corvane::Singleton<TcpService> {
public:
    enum class StateType { None, Verified, OnPlatform, Normal, Error };
    using DisconnectHandler = std::function<void(TcpConnection::State)>;

    static constexpr std::size_t PACK_HEAD_SIZE = 4;          // The length field.
    static constexpr std::size_t PACK_RECOGNITION_SIZE = 12;  // The command and the two package ids.

    IMessageAgent* LogicHandleMessage = nullptr;
    std::function<void(int cmd, int packageId)> OnShowWaiting;
    std::function<void()> OnCloseWaiting;
    std::function<void(const std::string&)> OnLog;
    // Runs at the end of each parse of received bytes, on the I/O thread with the connection locked, with the bytes and
    // how many of them the parse took. It lets a test act at that moment; set it before connecting.
    std::function<void(Engine::ByteView received, std::size_t taken)> OnParsed;

    TcpService();

    // Drops the old connection without a disconnect event. A connect that is closed before it ends reports nothing.
    void Connect(const std::string& ip, int port, std::function<void(bool success)> connectHandle);
    // Ends the connection with a disconnect event.
    void DisConnect();
    // Drops the connection and its undelivered messages without one. Events that are already queued stay.
    void Close();
    void Reset();
    // Forgets the unanswered frames and restarts the package counter.
    void Oninit();

    // False when the connection is not up.
    bool SendNetMessage(int msgID, Engine::ByteView data, bool isWaiting, bool isCanClose);
    bool SendNetMessage(int msgID, const NetMessage& data, bool isWaiting, bool isCanClose);
    bool SendEmptyMessage(int msgID) { return SendNetMessage(msgID, Engine::ByteView(), false, true); }
    // Queues the message as if the server had sent it.
    void PostLocalMessage(int cmd, const NetMessage& msg) { inbox.Add(cmd, EncodeMessage(msg)); }

    // Once a frame: runs one connection event, then delivers the messages while there is a connection object.
    bool Process();

    // The commands whose bodies are enciphered, in both directions.
    void SetEncryptCmds(std::span<const int> cmds);
    // An empty key stands for the stream cipher's default key.
    void SetEncryptKey(const std::string& key);

    DisconnectHandler DisConnectHandle() const;
    void SetDisConnectHandle(DisconnectHandler handle);

    void ShowWaiting(int cmdCode, int waitedPackageId);
    void CloseWaiting();

    bool IsNetError() const { return !m_connection || m_state == StateType::Error; }
    int WaitingCmdCode() const { return waitingCmdCode; }
    int PackageId() const { return static_cast<int>(packageId); }
    StateType state() const { return m_state; }
    std::string ToString() const { return m_connection ? m_connection->ToString() : "TCP..."; }

    static std::uint32_t ReverseUInt(std::uint32_t value);
    static std::int32_t ReverseInt(std::int32_t value);

private:
    // The fuzz target of tests/fuzz/ hands received bytes straight to OnParse.
    friend struct TcpFrameFuzz;

    struct QueueMessage {
        int packageId;
        Engine::Bytes bytes;
    };

    Engine::Bytes BuildFrame(int msgID, Engine::ByteView body);
    void CheckConnTimeOut();
    void RunNextEvent();

    // These also run on the I/O thread.
    TcpConnection::Taken OnParse(Engine::ByteBuffer data);
    void AcceptFrame(Engine::ByteBuffer frame);
    bool ApplyCipher(int cmd, Engine::ByteBuffer body);
    void OnDisconnect(TcpConnection::State reason);
    void QueueEvent(std::function<void()> event);

    std::shared_ptr<TcpConnection> m_connection;
    std::string m_ip;
    int m_port = 0;
    StateType m_state = StateType::Verified;
    std::uint32_t packageId = 0;  // Unsigned so that it may wrap.
    int waitingCmdCode = -1;
    BufferWriter m_writer;
    MessageInbox inbox;

    // Nothing else is locked, and no handler runs, while one of these is held.
    mutable std::mutex eventsMutex;
    std::deque<std::function<void()>> m_connectionEvents;
    DisconnectHandler disconnectHandle;

    std::mutex pendingMutex;
    std::deque<QueueMessage> queueMessageList;  // Sent and not yet answered; never sent again.

    std::mutex cipherMutex;
    std::string encrypt_key;
    Engine::Bytes encryptBox;
    std::unordered_set<int> encryptCmdHash;
};
