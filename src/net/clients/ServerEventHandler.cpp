#include "net/clients/ServerEventHandler.h"

#include "net/MsgHandler.h"

namespace Game::Network {

void ServerEventHandler::AddProcessor(INetMessageBase& processor) {
    processor.Messages = processor.RegisterMessages();
    for (const auto& item : *processor.Messages) MsgHandler::Instance().RegisterMessage(item.cmd, item.proc);
}

void ServerEventHandler::RemoveProcessor(INetMessageBase& processor) {
    if (!processor.Messages) return;
    for (const auto& item : *processor.Messages) MsgHandler::Instance().UnRegisterMessage(item.cmd, item.proc);
    processor.Messages.reset();
}

}  // namespace Game::Network
