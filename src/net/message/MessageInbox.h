// Carries a service's received messages from the I/O thread to the agent on the main thread.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/message/IMessageAgent.h"

class MessageInbox {
public:
    // Safe on any thread.
    void Add(int cmd, Engine::ByteView body);
    void Clear() { TakeAll(); }

    // Hands over everything that has arrived, in order. A failing handler is logged and costs only its own message.
    // False when a body could not be decoded.
    bool Deliver(IMessageAgent* agent);

private:
    using Messages = std::vector<std::unique_ptr<BufferReader>>;

    Messages TakeAll();

    std::mutex mutex;
    Messages m_queue;
    CNetRecvMsg clientNetMsg;
};
