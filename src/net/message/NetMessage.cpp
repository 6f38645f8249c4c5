/*
 * Wraps protobuf's encoding, parsing and JSON output. Messages can be made from a descriptor at
 * run time, which MessageText uses to copy a message of unknown type.
 */
#include "net/message/NetMessage.h"

#include <google/protobuf/message.h>
#include <google/protobuf/util/json_util.h>

#include "net/schema/CmdCode.pb.h"

namespace {

constexpr std::array SecretFields{"password", "sdkLoginKey", "sessionId", "encryptKey"};

}  // namespace

Engine::Bytes EncodeMessage(const NetMessage& message) { return Engine::ToBytes(message.SerializeAsString()); }

std::unique_ptr<NetMessage> NewMessage(NetMessageType type) {
    if (!type) throw std::invalid_argument("A message needs a type");
    // The prototype stays with the factory; New makes a separate, empty message that the caller
    // owns.
    return std::unique_ptr<NetMessage>(
        google::protobuf::MessageFactory::generated_factory()->GetPrototype(type)->New());
}

void DecodeMessage(Engine::ByteView body, NetMessage& message) {
    // ParseFromArray takes an int length, so a larger body is refused before the cast could change
    // its value.
    if (!std::in_range<int>(body.size()) || !message.ParseFromArray(body.data(), static_cast<int>(body.size()))) {
        throw MessageDecodeError("The body is not a valid " + message.GetDescriptor()->name());
    }
    message.DiscardUnknownFields();
}

std::string MessageText(const NetMessage& message) {
    // Fields are cleared before printing, so this works on a copy and leaves the caller's message
    // whole.
    const auto shown = NewMessage(message.GetDescriptor());
    shown->CopyFrom(message);
    for (const char* name : SecretFields) {
        if (const auto* field = shown->GetDescriptor()->FindFieldByName(name)) {
            shown->GetReflection()->ClearField(shown.get(), field);
        }
    }
    std::string text;
    const auto status = google::protobuf::util::MessageToJsonString(*shown, &text);
    return status.ok() ? text : status.ToString();
}

std::string CommandText(int cmd) { return PBNS::CmdCode_IsValid(cmd) ? PBNS::CmdCode_Name(cmd) : std::to_string(cmd); }
