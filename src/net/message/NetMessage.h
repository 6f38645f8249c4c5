// What all carriers do with a protobuf message: encode it, decode it and put it into a log line.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "engine/base/Bytes.h"

namespace google::protobuf {
class Descriptor;
class Message;
}  // namespace google::protobuf

using NetMessage = google::protobuf::Message;
using NetMessageType = const google::protobuf::Descriptor*;  // T::descriptor() of a generated class.

class MessageDecodeError : public std::runtime_error {
public:
    using runtime_error::runtime_error;
};

Engine::Bytes EncodeMessage(const NetMessage& message);
std::unique_ptr<NetMessage> NewMessage(NetMessageType type);
// Replaces the content of `message`, dropping unknown fields. Throws MessageDecodeError for a malformed body.
void DecodeMessage(Engine::ByteView body, NetMessage& message);

// The JSON mapping, without default values and without passwords, keys and session ids.
std::string MessageText(const NetMessage& message);
// The code's name in the schema, or else its number.
std::string CommandText(int cmd);
