// Whoever takes the messages that the TCP and UDP services receive. Main thread only.
#pragma once

#include "engine/base/Delegate.h"
#include "net/message/CNetRecvMsg.h"

using NetMessageHandler = Engine::Delegate<void(CNetRecvMsg&)>;

class IMessageAgent {
public:
    virtual ~IMessageAgent() = default;

    virtual void RegisterMessage(int msgId, const NetMessageHandler& handler) = 0;
    virtual void UnRegisterMessage(int msgId, const NetMessageHandler& handler) = 0;
    // The entry point that HandleMessage calls for every message.
    virtual NetMessageHandler MessageHandler() const = 0;
    virtual void SetMessageHandler(NetMessageHandler handler) = 0;
    virtual void HandleMessage(CNetRecvMsg& msg) = 0;
};
