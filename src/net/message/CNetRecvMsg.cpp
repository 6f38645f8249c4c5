#include "net/message/CNetRecvMsg.h"

#include <google/protobuf/message.h>

#include "framework/logging/Logger.h"
#include "net/message/MessageBinder.h"

std::unique_ptr<NetMessage> CNetRecvMsg::DeSerializeProtocol() {
    if (!CheckBody()) return nullptr;
    return DeSerializeProtocol(MessageBinder::GetReplyType(m_nMsgID), m_DataMsg->stream);
}

std::unique_ptr<NetMessage> CNetRecvMsg::DeSerializeProtocol(NetMessageType type, Engine::Stream& stream) {
    auto message = NewMessage(type);
    ReadInto(*message, stream);
    return message;
}

void CNetRecvMsg::Reset() {
    if (m_DataMsg) m_DataMsg->stream.SetPosition(0);
}

bool CNetRecvMsg::CheckBody() const {
    if (!m_DataMsg) Logger::LogError("DeSerializeProtocol why stream is null!!!!");
    return m_DataMsg != nullptr;
}

void CNetRecvMsg::ReadInto(NetMessage& message, Engine::Stream& stream) {
    DecodeMessage(stream.ReadToEnd(std::numeric_limits<int>::max()), message);
}
