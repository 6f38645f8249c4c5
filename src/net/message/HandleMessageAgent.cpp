#include "net/message/HandleMessageAgent.h"

#include "framework/logging/Logger.h"

void HandleMessageAgent::UnRegisterMessage(int msgId, const NetMessageHandler& handler) {
    const auto entry = m_MessageMap.find(msgId);
    if (entry == m_MessageMap.end()) return Logger::LogErrorFormat("UnRegisterMessage Failed！msgId={0}", msgId);
    entry->second.Remove(handler);
    if (entry->second.Count() == 0) m_MessageMap.erase(entry);
}

void HandleMessageAgent::HandleMessage(CNetRecvMsg& msg) {
    if (messageHandler) messageHandler(msg);
}

void HandleMessageAgent::HandleMessageImp(CNetRecvMsg& msg) {
    if (msg.m_nMsgID <= 0) return;
    if (const auto entry = m_MessageMap.find(msg.m_nMsgID); entry != m_MessageMap.end()) entry->second(msg);
}
