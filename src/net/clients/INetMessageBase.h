// A message processor: an object that lists its handlers, so that ServerEventHandler can add and remove them together.
#pragma once

#include <optional>
#include <vector>

#include "net/message/IMessageAgent.h"

namespace PBNS {
class S2CCommontMsg;
class S2CHeartBeatMeg;
}  // namespace PBNS

namespace Game::Network {

struct MessageHandlerItem {
    int cmd = 0;
    NetMessageHandler proc;

    // An item that hands the body to `processor` as a T, whoever has decoded it before.
    template <class T>
    static MessageHandlerItem For(int cmd, Engine::Delegate<void(const T&)> processor) {
        return {cmd, [processor](CNetRecvMsg& msg) {
                    msg.Reset();
                    const auto message = msg.DeSerializeProtocol<T>();
                    if (message && processor) processor(*message);
                }};
    }
};

class INetMessageBase {
public:
    // The items that are registered at present.
    std::optional<std::vector<MessageHandlerItem>> Messages;

    virtual ~INetMessageBase() = default;
    virtual std::vector<MessageHandlerItem> RegisterMessages() = 0;
};

class IGameServerHeartBeat : public virtual INetMessageBase {
public:
    virtual void GameServerHeartBeat(const PBNS::S2CHeartBeatMeg& message) = 0;
};

class ICommonMsg : public virtual INetMessageBase {
public:
    virtual void CommontMsg(const PBNS::S2CCommontMsg& message) = 0;
};

}  // namespace Game::Network
