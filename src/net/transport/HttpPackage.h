// One message as the body of an HTTP post or of its reply: a 12-byte head, then the protobuf encoding.
#pragma once

#include "net/message/NetMessage.h"
#include "save/http/ByteArray.h"

struct PackHeadInfo {
    static inline int sPackageId = 0;

    int packageId = -1;
    int cmd = -1;

    virtual ~PackHeadInfo() = default;
    virtual int HeadLength() const { return 8; }

    // 1, 2 and so on up to the largest int, then 1 again.
    static int GeneratePackageId();
};

struct HttpPackHeadInfo : PackHeadInfo {
    static constexpr int cHeadLength = 12;

    int dataLength = 0;  // Not on the wire.
    int replyPackageId = 0;

    int HeadLength() const override { return cHeadLength; }

    static HttpPackHeadInfo CreateHttpPackHeadInfo(int cmdCode, int packageId, int replyPackageId);
    // Reads at the buffer's read offset and advances it.
    static HttpPackHeadInfo DeserializeHeadInfo(ByteArray& buffer);
};

class HttpPackage {
public:
    // Throws std::logic_error when the message's type is not bound to a command.
    static ByteArray Serialize(const NetMessage& message, int packageId, int replyPackageId);

    static HttpPackHeadInfo DeserializeHeadInfo(ByteArray& buffer) {
        return HttpPackHeadInfo::DeserializeHeadInfo(buffer);
    }

    // Both decode what follows the head, wherever the read offset was, and throw MessageDecodeError when they cannot.
    static std::unique_ptr<NetMessage> Deserialize(NetMessageType type, ByteArray& buffer);
    template <class T>
    static T Deserialize(ByteArray& buffer) {
        T message;
        DecodeMessage(Body(buffer), message);
        return message;
    }

private:
    static Engine::ByteView Body(ByteArray& buffer);
};
