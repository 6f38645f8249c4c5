// Carries a service's received messages from the I/O thread to the agent on the main thread. What waits there is
// bounded: once it passes MaxUndeliveredBytes, the carrier takes no more until the next delivery.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "net/message/IMessageAgent.h"

class MessageInbox {
public:
    // Each message counts its body and what keeping it costs besides, so that empty bodies count too.
    static constexpr std::size_t MaxUndeliveredBytes = 4 << 20;
    static constexpr std::size_t MessageCostBytes = 64;

    // Safe on any thread. Takes the message whether or not the inbox is full: the carrier asks IsFull first.
    void Add(int cmd, Engine::ByteView body);
    bool IsFull() const;
    void Clear() { TakeAll(); }

    // Hands over everything that has arrived, in order. A failing handler is logged and costs only its own message.
    // False when a body could not be decoded.
    bool Deliver(IMessageAgent* agent);

private:
    using Messages = std::vector<std::unique_ptr<BufferReader>>;

    Messages TakeAll();

    mutable std::mutex mutex;
    Messages m_queue;
    std::size_t heldBytes = 0;
    CNetRecvMsg clientNetMsg;
};
