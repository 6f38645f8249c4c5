/*
 * Frames and enciphers outgoing messages on the main thread, and cuts received bytes into frames
 * on the I/O thread. Sending lists a frame as pending before passing it to the connection; a
 * received frame strikes off the one it answers, is deciphered and goes into the inbox. Connection
 * events are queued as well, so Process runs them and the message handlers on the main thread. It
 * then resumes a connection that a full inbox had stopped.
 */
#include "net/transport/TcpService.h"

#include "framework/crypto/Encrypt.h"
#include "framework/logging/Logger.h"
#include "net/schema/CmdCode.pb.h"

namespace {

// Offsets from the frame's start: length at 0, command at 4, package id at 8, reply id at 12, body
// at 16.
constexpr std::size_t CmdOffset = 4;
constexpr std::size_t ReplyIdOffset = 12;
constexpr std::size_t BodyOffset = TcpService::PACK_HEAD_SIZE + TcpService::PACK_RECOGNITION_SIZE;

}  // namespace

TcpService::TcpService() { SetEncryptKey(""); }

void TcpService::Connect(const std::string& ip, int port, std::function<void(bool)> connectHandle) {
    m_ip = ip;
    m_port = port;
    Close();
    m_connection = std::make_shared<TcpConnection>(std::bind_front(&TcpService::OnParse, this));
    // Both handlers are set before Connect, since completions may use them on the I/O thread from
    // then on.
    m_connection->disconnectHandle = std::bind_front(&TcpService::OnDisconnect, this);
    if (connectHandle) {
        m_connection->connectHandle = [this, report = std::move(connectHandle)](bool success) mutable {
            // Reports come under the connection's lock, where the callback could not use the
            // connection, so it is only queued.
            QueueEvent(std::bind_front(std::move(report), success));
        };
    }
    m_connection->Connect(m_ip, m_port);
}

void TcpService::DisConnect() {
    if (m_connection) m_connection->Disconnect(TcpConnection::State::Close);
}

void TcpService::Close() {
    // Closed before the reset: a receive still running could otherwise add a message to the inbox
    // after it was cleared.
    if (const auto connection = std::exchange(m_connection, nullptr)) connection->Close();
    Reset();
}

void TcpService::Reset() {
    Logger::Log("===================== Service::Reset ==============================");
    inbox.Clear();
    m_state = StateType::Verified;
    CloseWaiting();
}

void TcpService::Oninit() {
    const std::lock_guard lock(pendingMutex);
    queueMessageList.clear();
    packageId = 0;
}

bool TcpService::SendNetMessage(int msgID, const NetMessage& data, bool isWaiting, bool isCanClose) {
    return SendNetMessage(msgID, EncodeMessage(data), isWaiting, isCanClose);
}

bool TcpService::SendNetMessage(int msgID, Engine::ByteView data, bool isWaiting, bool isCanClose) {
    if (!m_connection) return false;
    auto frame = BuildFrame(msgID, data);
    // Listed before it is sent, or a quick reply would find nothing to strike off.
    if (msgID != PBNS::COMMON_HEART_BEAT && m_state != StateType::None && m_state != StateType::OnPlatform) {
        const std::lock_guard lock(pendingMutex);
        queueMessageList.push_back({PackageId(), frame});
    }
    const bool sent = m_connection->Send(std::move(frame));
    // Read before the increment, so this is the id that the frame carries.
    if (isWaiting && sent) ShowWaiting(msgID, isCanClose ? PackageId() : 0);
    // Counts on after a heartbeat or a refused send too, so the ids on the wire may have gaps.
    ++packageId;
    return sent;
}

Engine::Bytes TcpService::BuildFrame(int msgID, Engine::ByteView body) {
    m_writer.Clear();
    // The length leaves out its own 4 bytes: a 5-byte body gives 12 + 5 = 17 in a frame of 21.
    m_writer.Write(ReverseUInt(static_cast<std::uint32_t>(PACK_RECOGNITION_SIZE + body.size())));
    m_writer.Write(msgID);
    m_writer.Write(msgID == PBNS::COMMON_HEART_BEAT ? 0 : PackageId());
    m_writer.Write(0);  // The client answers no package.
    m_writer.Write(body);
    auto frame = m_writer.stream.bytes;
    // The head stays plain, because the command in it decides whether a body is enciphered.
    if (ApplyCipher(msgID, std::span(frame).subspan(BodyOffset))) Logger::LogFormat("-------------加密协议:{0}", msgID);
    return frame;
}

TcpConnection::Taken TcpService::OnParse(Engine::ByteBuffer data) {
    auto rest = data;
    // Frames left in the buffer wait there until the connection reads on.
    bool full = false;
    while (rest.size() >= PACK_HEAD_SIZE) {
        // Asked again for each frame, because each accepted one fills the inbox further.
        full = inbox.IsFull();
        if (full) break;
        const std::uint32_t length = ReverseUInt(BufferReader::Int32At(rest, 0));
        // An incomplete frame waits for more bytes: 20 received with a length of 17 leave 16 after
        // the head, one short. The loop condition keeps the subtraction from going below zero.
        if (rest.size() - PACK_HEAD_SIZE < length) break;
        if (length == 0) {
            Logger::LogErrorFormat("Service.OnParse() (head - PACK_HEAD_SIZE) <= 0 !!!!!!!!!!!!!!!, head == {0}",
                                   length);
        }
        // A length of 12 is a frame without a body; anything less could not hold the command and
        // ids. The exception ends the connection in TakeReceived.
        if (length < PACK_RECOGNITION_SIZE) throw Engine::FormatError("A frame is shorter than its head");
        AcceptFrame(rest.first(PACK_HEAD_SIZE + length));
        rest = rest.subspan(PACK_HEAD_SIZE + length);
    }
    const TcpConnection::Taken taken{.bytes = data.size() - rest.size(), .full = full};
    if (OnParsed) OnParsed(data, taken.bytes);
    return taken;
}

void TcpService::AcceptFrame(Engine::ByteBuffer frame) {
    {
        const std::lock_guard lock(pendingMutex);
        const int replyPackageId = BufferReader::Int32At(frame, ReplyIdOffset);
        // A frame that answers nothing on the list is delivered all the same.
        const auto answered = std::ranges::find(queueMessageList, replyPackageId, &QueueMessage::packageId);
        if (answered != queueMessageList.end()) queueMessageList.erase(answered);
    }
    const int cmd = BufferReader::Int32At(frame, CmdOffset);
    const auto body = frame.subspan(BodyOffset);
    // Deciphers in place in the receive buffer. Only whole frames get here and OnParse then
    // consumes them, so no body is deciphered twice.
    if (ApplyCipher(cmd, body)) Logger::LogFormat("解密协议:{0}", cmd);
    inbox.Add(cmd, body);
}

bool TcpService::ApplyCipher(int cmd, Engine::ByteBuffer body) {
    // The same call enciphers on the main thread and deciphers on the I/O thread, while the key
    // and commands may be replaced.
    const std::lock_guard lock(cipherMutex);
    if (!encryptCmdHash.contains(cmd)) return false;
    Encrypt::encrypt(encryptBox, body, 0, static_cast<int>(body.size()));
    return true;
}

void TcpService::SetEncryptCmds(std::span<const int> cmds) {
    const std::lock_guard lock(cipherMutex);
    encryptCmdHash = {cmds.begin(), cmds.end()};
}

void TcpService::SetEncryptKey(const std::string& key) {
    // Built before locking, so the I/O thread waits only for the exchange.
    auto box = Encrypt::create_box(key.empty() ? Encrypt::default_key() : key);
    const std::lock_guard lock(cipherMutex);
    encrypt_key = key;
    encryptBox = std::move(box);
}

TcpService::DisconnectHandler TcpService::DisConnectHandle() const {
    const std::lock_guard lock(eventsMutex);
    return disconnectHandle;
}

void TcpService::SetDisConnectHandle(DisconnectHandler handle) {
    const std::lock_guard lock(eventsMutex);
    // Swapping leaves the old handler in the parameter, which is destroyed after the lock is
    // released, so its destructor may call back here.
    disconnectHandle.swap(handle);
}

void TcpService::OnDisconnect(TcpConnection::State reason) {
    const std::lock_guard lock(eventsMutex);
    if (!disconnectHandle) return;
    m_connectionEvents.push_back([this, reason] {
        // Looked up when the event runs, so a handler replaced or removed since then is respected.
        if (const auto handle = DisConnectHandle()) handle(reason);
    });
}

void TcpService::QueueEvent(std::function<void()> event) {
    const std::lock_guard lock(eventsMutex);
    m_connectionEvents.push_back(std::move(event));
}

void TcpService::RunNextEvent() {
    std::unique_lock lock(eventsMutex);
    if (m_connectionEvents.empty()) return;
    const auto event = std::move(m_connectionEvents.front());
    m_connectionEvents.pop_front();
    // Released before the event runs, since it may queue events or change the disconnect handler.
    lock.unlock();
    Engine::Guard(event);
}

void TcpService::CheckConnTimeOut() {
    // TimeOutCheck has queued the failed report by now, and Close leaves queued events alone, so
    // RunNextEvent can still run it.
    if (m_connection && m_connection->TimeOutCheck()) Close();
}

bool TcpService::Process() {
    CheckConnTimeOut();
    RunNextEvent();
    // A handler may connect anew, and the new connection is not to blame for what this one brought.
    const auto source = m_connection;
    if (!source) return true;
    if (m_state == StateType::Error) return false;
    // The whole batch is delivered before a decoding failure ends the connection; its disconnect
    // event waits for a later call.
    if (!inbox.Deliver(LogicHandleMessage)) source->Disconnect(TcpConnection::State::DisconRecvErr2);
    // The inbox has just been emptied, so reading may go on; unless it was held, this does
    // nothing.
    source->Resume();
    return true;
}

void TcpService::ShowWaiting(int cmdCode, int waitedPackageId) {
    waitingCmdCode = cmdCode;
    if (OnShowWaiting) OnShowWaiting(cmdCode, waitedPackageId);
}

void TcpService::CloseWaiting() {
    waitingCmdCode = -1;
    if (OnCloseWaiting) OnCloseWaiting();
}

std::uint32_t TcpService::ReverseUInt(std::uint32_t value) {
    // Reverses the four bytes: 17, or 0x00000011, becomes 0x11000000, and a second pass restores
    // it.
    return value << 24 | (value & 0xFF00) << 8 | (value >> 8 & 0xFF00) | value >> 24;
}

std::int32_t TcpService::ReverseInt(std::int32_t value) {
    // Goes through unsigned because shifting a negative value right would bring in sign bits.
    return static_cast<std::int32_t>(ReverseUInt(static_cast<std::uint32_t>(value)));
}
