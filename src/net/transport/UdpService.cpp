/*
 * Sends each message as one datagram behind a head of session, package number and message id, and
 * queues what arrives until Process delivers it. OnParse fills the inbox on the I/O thread while
 * the other methods run on the main thread, so the inbox and the atomic drop count are shared
 * between the two.
 */
#include "net/transport/UdpService.h"

#include "framework/logging/Logger.h"

namespace {

constexpr std::size_t HeadSize = 12;

}  // namespace

void UdpService::Init(int newSessionId) {
    Close();
    sessionId = newSessionId;
}

bool UdpService::Connect(const std::string& ip, int port) {
    m_ip = ip;
    m_port = port;
    Close();
    m_connection = std::make_shared<UdpConnection>(std::bind_front(&UdpService::OnParse, this));
    m_state = StateType::Connection;
    return m_connection->Connect(m_ip, m_port);
}

void UdpService::Close() {
    // The connection closes first: no handler runs after that, so nothing can enter the inbox once
    // it has been cleared.
    if (const auto connection = std::exchange(m_connection, nullptr)) connection->Close();
    inbox.Clear();
    m_state = StateType::Init;
}

void UdpService::Clear() {
    packageId = 0;
    Close();
}

bool UdpService::SendBody(int msgID, Engine::ByteView body) {
    if (!m_connection || m_state == StateType::Error) return false;
    m_writer.Clear();
    m_writer.Write(sessionId);
    m_writer.Write(packageId++);
    m_writer.Write(msgID);
    m_writer.Write(body);
    return m_connection->Send(m_writer.stream.bytes);
}

void UdpService::OnParse(Engine::ByteView datagram) {
    if (datagram.size() < HeadSize) {
        return Logger::LogErrorFormat("Dropped a datagram of {0} bytes: shorter than its head", datagram.size());
    }
    if (inbox.IsFull()) {
        // One line for each run of drops, or a flood of datagrams would flood the log as well.
        if (droppedDatagrams++ == 0) {
            Logger::LogWarningFormat("Dropping datagrams: {0} bytes of messages wait for delivery",
                                     MessageInbox::MaxUndeliveredBytes);
        }
        return;
    }
    // The length check above makes this cut valid: 20 bytes leave a body of 8, and exactly 12
    // leave an empty one.
    inbox.Add(BufferReader::Int32At(datagram, 0), datagram.subspan(HeadSize));
}

bool UdpService::Process() {
    if (!m_connection) return true;
    if (m_state == StateType::Error) return false;
    inbox.Deliver(LogicHandleMessage);
    // Reading and zeroing in one step loses no drop counted meanwhile, and lets the next run of
    // drops log its first line.
    if (const int dropped = droppedDatagrams.exchange(0)) {
        Logger::LogWarningFormat("Dropped {0} datagrams that arrived while the messages waited", dropped);
    }
    return true;
}
