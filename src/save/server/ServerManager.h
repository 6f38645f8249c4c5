// The client of the game server's one JSON endpoint: it wraps a command in its envelope, posts it, and hands the reply
// text to the caller in a later frame (ServerData.h reads it). Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "engine/base/Json.h"
#include "framework/core/Singleton.h"
#include "save/server/eServerCmdId.h"

class ServerManager : public Corvane::Singleton<ServerManager> {
public:
    // May be empty. After a failure the reply is empty.
    using Result = std::function<void(bool success, const std::string& reply)>;
    using Text = const std::string&;

    static constexpr char api[] = "/vexa.do";

    std::string serverURL;  // Until Setup, requests are dropped without a callback.
    std::string prefixUrl;
    std::string pay_notifyUrl;
    bool Initialized = false;

    void Setup();

    // Most commands are refused within 1 s of their last sending; `result` then fails inside this call.
    void Send(eServerCmdId cmdId, Engine::Json inVO, Result result, bool networkWaitingUI = false,
              Text networkWaitingTip = "");
    // Whether Send would refuse the command now.
    bool IsTooSoon(eServerCmdId cmdId) const;

    // A toast with the code's message, when the server-code table has one.
    static void ShowCodeTip(int code);
    // A reply as the log may show it: without pass codes and tokens, escaped and cut short as text from outside.
    static std::string Redacted(eServerCmdId cmdId, Text reply);

    // The server's clock, in milliseconds since 1970. It stands at 0 until someone sets it.
    bool ServerTimestampInitialized = false;
    std::int64_t ServerTimeZoneOffset = 0;
    std::int64_t CurServerTimeStamp() const { return serverTimeStamp; }
    std::int64_t CurServerTimeStampLocal() const { return serverTimeStamp + ServerTimeZoneOffset; }
    void SetCurServerTimeStamp(std::int64_t milliseconds);
    void LocalUpdateServerTime(std::int64_t milisecond);
    // Also takes ServerTimeZoneOffset from the reply.
    void GetServerTime(Result result);

    // Calls back with the download address when there is a newer client, and shows a toast otherwise.
    void CheckUpdateVersionWithCallback(std::function<void(Text url)> callback);
    // The same, and asks the player whether to open that address.
    void CheckUpdateVersion();

    // Records.
    void SaveRecord(Text data, Text openId, Text updateTime, Result result);
    void ClearRecord(Text openId);
    void GetGameRecord(Text openId, bool waitingUI, Result result);
    void GetBaseGameRecord(Text openId, Result result, bool waitingUI = false, Text waitingTips = "");

    // The player.
    void ModefyPlayerInfo(int avatorIcon, int avtorBg, Text name, int level, Result result);
    void GetPlayerInfo(Result result);
    void RequestChangeName(Text name, Text deviceCode, Result result);
    void RequestToken(Result result, bool waitingUI, Text tip);
    void GetMailList(Result result, bool waitingUI, Text tip);
    void Report(int reportType, Text remark, int reportPlayerUid, Text extraInfo, Result result);
    void RequestQQInfo(Result result);

    // Orders.
    void AddOrUpdateOrder(Text orderID, int status, int orderType, int channelId, double money, Result result,
                          Text parameter, int id);
    void RequestOrderList(Result result);
    void NewAddOrder(int orderType, float money, Text body, Text productId, Text subject, Text parameter,
                     Result result);
    void NewmodifyOrder(int status, int id, Result result);
    void NewrequestOrderList(Result result);

    // Rankings and rivals.
    void UploadEndlessRanking(int addLevel, Text token, Result result);
    void UploadDefenseRanking(int addLevel, Text token, Result result);
    void RequestRankList(int rankType, int from, int to, Result result);
    void RequestRival(int uid, Result result);
    void RequestRivalTest(int uid, int matchUid, Result result);
    void RequestBattleInfo(Result result);

    // Invitations and draws.
    void RequestInvitationReward(Text inviteCode, Text token, Result result, bool waitingUI, Text tip);
    void RequestInvitationInfo(Result result);
    void CleanInvitationInfo(int resetType, Result result);
    void UploadFiveBlessing(Result result);
    void RequestDrawResult(Result result, bool waitingUI, Text tip);

private:
    void BeginWaiting(eServerCmdId cmdId, Text tip);
    void EndWaiting(bool success);
    void ReadTimeZone(bool success, Text reply);

    std::map<eServerCmdId, double> lastSendTimes;
    int m_SendCountRef = 0;  // Open requests that asked for the waiting screen.
    std::int64_t serverTimeStamp = 0;
};
