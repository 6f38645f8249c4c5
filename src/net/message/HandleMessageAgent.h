// The handler table: for each command id, the handlers in the order they were registered.
#pragma once

#include <unordered_map>

#include "net/message/IMessageAgent.h"

class HandleMessageAgent : public IMessageAgent {
public:
    HandleMessageAgent() = default;
    HandleMessageAgent(const HandleMessageAgent&) = delete;
    HandleMessageAgent& operator=(const HandleMessageAgent&) = delete;

    // A handler that is registered twice runs twice. Both may be called from a handler.
    void RegisterMessage(int msgId, const NetMessageHandler& handler) override { m_MessageMap[msgId].Add(handler); }
    void UnRegisterMessage(int msgId, const NetMessageHandler& handler) override;

    NetMessageHandler MessageHandler() const override { return messageHandler; }
    void SetMessageHandler(NetMessageHandler handler) override { messageHandler = std::move(handler); }
    void HandleMessage(CNetRecvMsg& msg) override;

    // The default entry point. Unknown ids, and those of 0 or less, reach nobody.
    void HandleMessageImp(CNetRecvMsg& msg);

private:
    std::unordered_map<int, Engine::Event<CNetRecvMsg&>> m_MessageMap;
    NetMessageHandler messageHandler{this, &HandleMessageAgent::HandleMessageImp};
};
