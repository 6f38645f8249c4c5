// The body of the login server's reply to an HTTP post: the head, then the message bound to the head's command.
#include <google/protobuf/message.h>
#include <google/protobuf/stubs/logging.h>

#include "Fuzz.h"
#include "net/message/MessageBinder.h"
#include "net/transport/HttpPackage.h"

void Fuzz::Run(Engine::ByteView data) {
    static const bool bound = [] {
        google::protobuf::SetLogHandler(nullptr);
        MessageBinder::BindMessages();
        return true;
    }();
    (void)bound;
    ByteArray reply(Engine::Bytes(data.begin(), data.end()));
    if (reply.Length() < HttpPackHeadInfo::cHeadLength) return;
    const int cmd = HttpPackHeadInfo::DeserializeHeadInfo(reply).cmd;
    try {
        (void)HttpPackage::Deserialize(MessageBinder::GetReplyType(cmd), reply);
    } catch (const MessageDecodeError&) {
    } catch (const std::logic_error&) {  // A command that no message is bound to.
    }
}
