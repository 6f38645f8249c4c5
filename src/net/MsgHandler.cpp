#include "net/MsgHandler.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "net/schema/CmdCode.pb.h"
#include "net/schema/Common.pb.h"
#include "net/transport/TcpService.h"
#include "net/transport/UdpService.h"
#include "platform/Device.h"

MsgHandler::MsgHandler() {
    TcpService::Instance().LogicHandleMessage = &m_ClientHandle;
    UdpService::Instance().LogicHandleMessage = &m_ClientHandle;
    RegisterMessage(PBNS::COMMON_HEART_BEAT, {this, &MsgHandler::OnHeartBeat});
    void (MsgHandler::*onCommonResult)(CNetRecvMsg&) = &MsgHandler::OnCommonResult;
    RegisterMessage(PBNS::COMMON_RESULT, {this, onCommonResult});
}

void MsgHandler::doProcess() {
    UdpService::Instance().Process();
    TcpService::Instance().Process();

    const double now = Engine::Clock::RealTime();
    if (now - keepAlive_time > INTERVAL_KEEP_ALIVE) {
        SendTcpHeartbeat();
        UpdateCurConnType();
        keepAlive_time = now;
    }

    if (isCheckConnect) {
        if (now - connCheck_time <= INTERVAL_CONN_CHECK_TIMEOUT) return;
        EndConnCheck();
        connCheck_time = now;
    } else if (lastConnType != curConnType) {
        lastConnType = curConnType;
        if (Platform::Device::Reachability() == Platform::NetworkReachability::NotReachable) {
            StartConnCheck();
        } else {
            UdpService::Instance().OnNetworkTypeChange();
        }
    }
}

bool MsgHandler::SendTcpHeartbeat() {
    auto& tcp = TcpService::Instance();
    PBNS::C2SHeartBeatMeg heartbeat;
    heartbeat.set_testcode(tcp.PackageId());
    return tcp.SendNetMessage(PBNS::COMMON_HEART_BEAT, heartbeat, false, true);
}

bool MsgHandler::SendConnectCheck() {
    return TcpService::Instance().SendNetMessage(PBNS::USER_NET_CHECK, PBNS::C2SNetCheck(), true, true);
}

void MsgHandler::StartConnCheck() {
    isCheckConnect = true;
    lastConnType = curConnType;
    connCheck_time = Engine::Clock::RealTime();
    SendConnectCheck();
}

void MsgHandler::EndConnCheck() {
    isCheckConnect = false;
    lastConnType = curConnType;
}

void MsgHandler::UpdateCurConnType() {
    curConnType = static_cast<int>(Platform::Device::Reachability());
    if (TcpService::Instance().IsNetError()) lastConnType = curConnType;
}

void MsgHandler::OnCommonResult(CNetRecvMsg& msg) {
    if (const auto result = msg.DeSerializeProtocol<PBNS::S2CCommontMsg>()) OnCommonResult(*result);
    msg.Reset();
}

void MsgHandler::OnCommonResult(const PBNS::S2CCommontMsg& result) {
    Logger::LogErrorFormat("收到通用错误：{0}", Engine::EscapeControls(MessageText(result)));
}
