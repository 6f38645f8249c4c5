/*
 * Writes and reads packages of three ints (command, package id, reply id) followed by the protobuf
 * body. The body is found by its fixed position, so reading the head first is optional.
 */
#include "net/transport/HttpPackage.h"

#include <google/protobuf/message.h>

#include "net/message/MessageBinder.h"

int PackHeadInfo::GeneratePackageId() {
    // Reset before the increment, because stepping past the largest int is undefined behaviour.
    if (sPackageId == std::numeric_limits<int>::max()) sPackageId = 0;
    return ++sPackageId;
}

HttpPackHeadInfo HttpPackHeadInfo::CreateHttpPackHeadInfo(int cmdCode, int packageId, int replyPackageId) {
    HttpPackHeadInfo head;
    head.cmd = cmdCode;
    head.packageId = packageId;
    head.replyPackageId = replyPackageId;
    return head;
}

HttpPackHeadInfo HttpPackHeadInfo::DeserializeHeadInfo(ByteArray& buffer) {
    // Each read advances the offset, so the first two go into locals: the order in which call
    // arguments are evaluated is unspecified.
    const int cmdCode = buffer.readInt32();
    const int packageId = buffer.readInt32();
    return CreateHttpPackHeadInfo(cmdCode, packageId, buffer.readInt32());
}

ByteArray HttpPackage::Serialize(const NetMessage& message, int packageId, int replyPackageId) {
    ByteArray package;
    package.writeInt32(MessageBinder::GetCmdCode(message));
    package.writeInt32(packageId);
    package.writeInt32(replyPackageId);
    package.writeBytes(EncodeMessage(message));
    return package;
}

std::unique_ptr<NetMessage> HttpPackage::Deserialize(NetMessageType type, ByteArray& buffer) {
    auto message = NewMessage(type);
    DecodeMessage(Body(buffer), *message);
    return message;
}

Engine::ByteView HttpPackage::Body(ByteArray& buffer) {
    // Exactly 12 bytes pass and leave an empty body; 11 throw.
    if (buffer.WriteOffset() < HttpPackHeadInfo::cHeadLength) throw MessageDecodeError("The package has no whole head");
    buffer.SetReadOffset(HttpPackHeadInfo::cHeadLength);
    return buffer.Unread();
}
