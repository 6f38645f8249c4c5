/*
 * Queues received bodies as readers under a mutex and counts what they hold. Delivery takes the
 * whole queue in one exchange, so handlers run without the lock.
 */
#include "net/message/MessageInbox.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"

void MessageInbox::Add(int cmd, Engine::ByteView body) {
    auto reader = std::make_unique<BufferReader>(cmd);
    reader->Load(body);
    const std::lock_guard lock(mutex);
    m_queue.push_back(std::move(reader));
    // An empty body still adds 64, so 65536 empty messages reach the 4 MiB limit.
    heldBytes += body.size() + MessageCostBytes;
}

bool MessageInbox::IsFull() const {
    const std::lock_guard lock(mutex);
    return heldBytes >= MaxUndeliveredBytes;
}

MessageInbox::Messages MessageInbox::TakeAll() {
    const std::lock_guard lock(mutex);
    heldBytes = 0;
    return std::exchange(m_queue, {});
}

bool MessageInbox::Deliver(IMessageAgent* agent) {
    bool allDecoded = true;
    // The lock is free again here, so a message added by a handler waits for the next delivery.
    for (const auto& reader : TakeAll()) {
        clientNetMsg = {reader->CmdID, reader.get()};
        try {
            if (agent) agent->HandleMessage(clientNetMsg);
        } catch (const MessageDecodeError& error) {
            Logger::LogErrorFormat("{0}, cmd={1}", Engine::EscapeControls(error.what()), reader->CmdID);
            allDecoded = false;
        } catch (...) {
            Engine::LogCurrentException();
        }
        clientNetMsg = {};
    }
    return allDecoded;
}
