#include "net/message/MessageBinder.h"

#include "engine/base/Format.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/LoginServerHttp.pb.h"

namespace {

std::logic_error UnboundCommand(int cmd) {
    return std::logic_error(Engine::Format("GetBindType Failed! cmdCode={0}, Please Add Binding!", CommandText(cmd)));
}

}  // namespace

std::map<int, MessageBinder::BindMessageType> MessageBinder::s_BindTypes;
std::map<NetMessageType, MessageBinder::MessageInfo> MessageBinder::s_BindMessageInfos;

void MessageBinder::BindMessages() {
    using namespace PBNS;
    BindS2C<TCPDisconnect>(CLIENT_TCP_DISCONNECT);
    BindS2C<S2CCommontMsg>(COMMON_RESULT);
    Bind<C2SHeartBeatMeg, S2CHeartBeatMeg>(COMMON_HEART_BEAT);
    Bind<C2SEmptyMessage, S2CEmptyMessage>(COMMON_EMPTY_MESSAGE);
    Bind<C2SNetCheck, S2CNetCheck>(USER_NET_CHECK);
    Bind<C2SLoginServerCheck, S2CLoginServerCheck>(LoginCmd::ServerCheck);
    Bind<C2SLoginSdk, S2CLoginSdk>(LoginCmd::AccountLogin);
    Bind<C2SAreaList, S2CAreaList>(LoginCmd::AreaList);
}

MessageBinder::BindMessageType& MessageBinder::Add(int cmd, NetMessageType type) {
    s_BindMessageInfos[type] = {cmd, [type] { return NewMessage(type); }};
    return s_BindTypes[cmd];
}

const MessageBinder::BindMessageType& MessageBinder::GetBindType(int cmd) {
    const auto found = s_BindTypes.find(cmd);
    if (found == s_BindTypes.end()) throw UnboundCommand(cmd);
    return found->second;
}

NetMessageType MessageBinder::GetReplyType(int cmd) {
    const auto type = GetBindType(cmd).s2c;
    if (!type) throw UnboundCommand(cmd);
    return type;
}

const MessageBinder::MessageInfo& MessageBinder::GetMessageInfo(NetMessageType type) {
    const auto found = s_BindMessageInfos.find(type);
    if (found == s_BindMessageInfos.end()) {
        throw std::logic_error(Engine::Format("GetMessageInfo Failed! type={0}, Please Add Binding!", type->name()));
    }
    return found->second;
}

int MessageBinder::GetCmdCode(const NetMessage& message) { return GetMessageInfo(message.GetDescriptor()).cmdCode; }
