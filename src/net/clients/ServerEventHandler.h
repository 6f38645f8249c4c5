// Puts the handlers of message processors into the handler table and takes them out again.
#pragma once

#include "framework/core/Singleton.h"
#include "net/clients/INetMessageBase.h"

namespace Game::Network {

class ServerEventHandler : public Corvane::Singleton<ServerEventHandler> {
public:
    void AddProcessor(INetMessageBase& processor);
    // Call this before the processor is destroyed.
    void RemoveProcessor(INetMessageBase& processor);
};

class NetworkEventHandler : public ServerEventHandler {};

}  // namespace Game::Network
