// Readers of the game server's replies, {"code", "msg", "outVO"}. None of them throws: a reply that is absent or makes
// no sense reads as Code::LocalFailure.
#pragma once

#include <string>
#include <string_view>

#include "engine/base/Json.h"

namespace Server {

// Starts the log lines about the cloud record.
inline const std::string ServerLog = "<color=#00FF00>[Server]</color>";

// The codes that the client acts on. The server-code table has a message for each code.
namespace Code {
inline constexpr int LocalFailure = -1;
inline constexpr int Success = 0;
inline constexpr int AlreadyNewest = 51;
inline constexpr int ClientTooOld = 55;
inline constexpr int NoRecord = 56;
}  // namespace Code

class ServerData {
public:
    // A reply without "outVO" is a local failure too.
    explicit ServerData(std::string_view text);

    int code = Code::LocalFailure;
    std::string msg;
    Engine::Json outVO;

    bool HaveData() const { return code == Code::Success; }

protected:
    int serverCode = Code::LocalFailure;  // As the reply has it, with or without "outVO".
    std::optional<std::string> errorText;
};

// The reply to an upload.
class SaveRecordData : public ServerData {
public:
    explicit SaveRecordData(std::string_view text);

    std::string errMsg;
    int newestVersion = 0;  // With Code::ClientTooOld.
    bool saveResult = false;

    const std::string& GetErrMsg() const { return errMsg; }
    std::string GetNewestVersion() const;
};

// Whose record the server holds, and from when.
class RecordBaseData : public ServerData {
public:
    explicit RecordBaseData(std::string_view text);

    std::string openId = "-1";
    std::string updateTime = "0";
    // The server has told what it holds, be that nothing. Without this, a lack of data proves nothing.
    bool isConclusive = false;

    bool HaveData() const { return code == Code::Success && openId != "-1"; }
    const std::string& GetOpenId() const { return openId; }
    double GetUpdateTime() const;

    // The "gameBaseInfo" of an upload, which comes back here.
    static std::string GetJsonData(const std::string& openId, const std::string& updateTime);

private:
    bool ReadBaseInfo(const std::string& text);
};

// The cloud record itself.
class RecordData : public ServerData {
public:
    explicit RecordData(std::string_view text);

    std::string openId;
    std::string data;  // The record's JSON text.
    Engine::Json jsonData;
    bool decode = false;
    // The server has sent what it holds, be that broken or nothing.
    bool isConclusive = false;

    bool HaveData() const { return code == Code::Success && !data.empty(); }
    const std::string& GetRecord() const { return data; }
    const std::string& GetOpenId() const { return openId; }
    bool DecodeSuccess() const { return decode; }

    // Members that today's records do not have; each reads as 0 when it is absent.
    int GetUid() const;
    double GetUpdateTime() const;
    int GetMoney(int itemID) const;
    int GetMiniShipCount() const;
    int GetShipCount() const;
    int GetGearCount() const;
    std::string GetBestMap(int& levelId, int& subLevelId) const;
    double GetWeekCardTime() const;
    double GetMonthCardTime() const;
};

// The user id and pass code that the server assigns.
class ModifyPlayerData : public ServerData {
public:
    explicit ModifyPlayerData(std::string_view text);

    int uid = 0;
    std::string passCode;

    int GetUid() const { return uid; }
    const std::string& GetPassCode() const { return passCode; }
};

// The newest client of the channel.
class ChannelInfoData : public ServerData {
public:
    explicit ChannelInfoData(std::string_view text);

    int clientVersion = 0;
    std::string updateUrl;
};

}  // namespace Server
