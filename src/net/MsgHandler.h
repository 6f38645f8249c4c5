// The frame step of the messaging stack. It drains the UDP and TCP services into one handler table, sends the TCP
// heartbeat, and sends a connection check when the device has lost its network. Main thread only.
#pragma once

#include <chrono>

#include "engine/base/Clock.h"
#include "framework/core/Singleton.h"
#include "net/message/HandleMessageAgent.h"

namespace PBNS {
class S2CCommontMsg;
}

class MsgHandler : public Corvane::Singleton<MsgHandler> {
public:
    // Seconds.
    static constexpr double INTERVAL_KEEP_ALIVE = 10;
    static constexpr double INTERVAL_REPEAT_TIME = 1;
    static constexpr double INTERVAL_CONN_CHECK_TIMEOUT = 2;

    MsgHandler();

    void RegisterMessage(int msgId, const NetMessageHandler& handler) {
        m_ClientHandle.RegisterMessage(msgId, handler);
    }
    void UnRegisterMessage(int msgId, const NetMessageHandler& handler) {
        m_ClientHandle.UnRegisterMessage(msgId, handler);
    }
    IMessageAgent& GetHandleMessageAgent() { return m_ClientHandle; }

    void doProcess();

    bool SendTcpHeartbeat();
    bool SendUdpHeartbeat() { return true; }  // The battle server wants none.
    bool SendConnectCheck();
    // The check awaits no reply; it only keeps further changes of network waiting for a while.
    void StartConnCheck();
    void EndConnCheck();
    void UpdateCurConnType();

    void OnHeartBeat(CNetRecvMsg&) {}
    void OnCommonResult(CNetRecvMsg& msg);
    void OnCommonResult(const PBNS::S2CCommontMsg& result);

private:
    HandleMessageAgent m_ClientHandle;
    bool isCheckConnect = false;
    // The reachability last acted on and last sampled; -1 before the first heartbeat.
    int lastConnType = -1;
    int curConnType = -1;
    // Real time, which setting the wall clock does not move.
    double connCheck_time = 0;
    double keepAlive_time = Engine::Clock::RealTime();
};
