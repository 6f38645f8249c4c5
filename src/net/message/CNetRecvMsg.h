// The view of a received message that a handler gets. It is reused, so a handler copies what it keeps. Decoding reads
// the body stream to its end and throws MessageDecodeError for a malformed body.
#pragma once

#include <optional>

#include "net/message/BufferReader.h"
#include "net/message/NetMessage.h"

class CNetRecvMsg {
public:
    int m_nMsgID = 0;
    BufferReader* m_DataMsg = nullptr;

    // Without a body reader, both log an error and give nothing.
    template <class T>
    std::optional<T> DeSerializeProtocol() {
        if (!CheckBody()) return std::nullopt;
        return DeSerializeProtocol<T>(m_DataMsg->stream);
    }
    // As the reply type that is bound to the command.
    std::unique_ptr<NetMessage> DeSerializeProtocol();

    template <class T>
    static T DeSerializeProtocol(Engine::Stream& stream) {
        T message;
        ReadInto(message, stream);
        return message;
    }
    static std::unique_ptr<NetMessage> DeSerializeProtocol(NetMessageType type, Engine::Stream& stream);
    static void Serialize(Engine::Stream& stream, const NetMessage& data) { stream.Write(EncodeMessage(data)); }

    // Rewinds the body, so that it can be decoded again.
    void Reset();

private:
    bool CheckBody() const;
    static void ReadInto(NetMessage& message, Engine::Stream& stream);
};
