#include "save/server/ServerData.h"

#include "engine/base/Strings.h"
#include "framework/logging/Logger.h"
#include "framework/util/Utils.h"
#include "save/record/RecordDataTools.h"
#include "save/record/SaveDataGame.h"

using Engine::FindMember;
using Engine::Json;

namespace Server {
namespace {

// The member, or null.
const Json& Member(const Json& object, std::string_view key) {
    static const Json absent;
    const Json* member = FindMember(object, key);
    return member ? *member : absent;
}

std::optional<std::string> TextOf(const Json& object, std::string_view key) {
    const Json* member = FindMember(object, key);
    return member ? std::optional(Engine::JsonText(*member)) : std::nullopt;
}

// The server writes some numbers as strings.
template <class T>
std::optional<T> NumberOf(const Json& object, std::string_view key) {
    return Engine::TryParse<T>(TextOf(object, key).value_or(""));
}

int CountFlagged(const Json& list, std::string_view flag) {
    return static_cast<int>(std::ranges::count_if(list, [&](const Json& item) { return Member(item, flag) == true; }));
}

}  // namespace

ServerData::ServerData(std::string_view text) {
    const Json reply = Engine::TryParseJson(text).value_or(Json());
    serverCode = NumberOf<int>(reply, "code").value_or(Code::LocalFailure);
    msg = TextOf(reply, "msg").value_or("");
    errorText = TextOf(reply, "errMsg");
    outVO = Member(reply, "outVO");
    if (reply.contains("outVO")) code = serverCode;
}

SaveRecordData::SaveRecordData(std::string_view text) : ServerData(text) {
    code = serverCode;
    if (code == Code::Success || !errorText) return;
    if (code == Code::ClientTooOld) {
        newestVersion = Engine::TryParse<int>(*errorText).value_or(0);
    } else {
        errMsg = *errorText;
    }
}

std::string SaveRecordData::GetNewestVersion() const { return Corvane::Utils::GetVersionStr(newestVersion); }

RecordBaseData::RecordBaseData(std::string_view text) : ServerData(text) {
    // A success that lacks its result tells nothing, however short the result would have been.
    const bool answered = code == Code::Success;
    code = serverCode;
    if (code == Code::NoRecord) {
        isConclusive = true;
        if (errorText) Logger::LogError("erm " + Engine::EscapeControls(*errorText));
    }
    if (code != Code::Success) return;

    // A cleared record leaves the empty text behind.
    const std::string baseInfo = TextOf(outVO, "gameBaseInfo").value_or("");
    isConclusive = baseInfo.empty() ? answered && (outVO.is_object() || outVO.is_null()) : ReadBaseInfo(baseInfo);
    if (baseInfo.empty() || !isConclusive) code = Code::LocalFailure;
}

bool RecordBaseData::ReadBaseInfo(const std::string& text) {
    const Json info = Engine::TryParseJson(text).value_or(Json());
    const std::string time = TextOf(info, "recordUpdateTime").value_or(updateTime);
    if (!info.is_object() || !Engine::TryParse<double>(time)) return false;
    openId = TextOf(info, "openId").value_or(openId);
    updateTime = time;
    return true;
}

double RecordBaseData::GetUpdateTime() const { return Engine::TryParse<double>(updateTime).value_or(0); }

std::string RecordBaseData::GetJsonData(const std::string& openId, const std::string& updateTime) {
    return Engine::WriteJson({{"openId", openId}, {"recordUpdateTime", updateTime}});
}

RecordData::RecordData(std::string_view text) : ServerData(text) {
    isConclusive = serverCode == Code::NoRecord || (code == Code::Success && outVO.is_object());
    if (code != Code::Success) return;
    openId = TextOf(outVO, "openId").value_or("");
    const auto encoded = TextOf(outVO, "data");
    if (!encoded) return;

    Logger::LogWarning("server data  " + Engine::EscapeControls(*encoded));
    try {
        const auto decoded = RecordDataTools::DecompressData(*encoded);
        decode = decoded.has_value();
        data = decoded.value_or("");
        jsonData = Engine::ParseJson(data);
        // Only a record that the save would load may take the local one's place.
        SaveDataGame::Read(jsonData);
    } catch (const Engine::FormatError& error) {
        code = Code::LocalFailure;
        jsonData = nullptr;
        Logger::LogErrorFormat("{0} 服务器存档解析出错  {1}", ServerLog, Engine::EscapeControls(error.what()));
    }
}

int RecordData::GetUid() const { return NumberOf<int>(jsonData, "uid").value_or(0); }

double RecordData::GetUpdateTime() const { return NumberOf<double>(jsonData, "recordUpdateTime").value_or(0); }

int RecordData::GetMoney(int itemID) const {
    const Json& ids = Member(jsonData, "ItemTypeIDList");
    const Json& values = Member(jsonData, "ItemTypeValueList");
    if (!ids.is_array() || !values.is_array()) return 0;
    for (std::size_t i = 0; i < std::min(ids.size(), values.size()); ++i) {
        if (ids[i] == itemID) return Engine::TryParse<int>(Engine::JsonText(values[i])).value_or(0);
    }
    return 0;
}

int RecordData::GetMiniShipCount() const { return CountFlagged(Member(jsonData, "allMiniShips"), "isUnLocked"); }

int RecordData::GetShipCount() const {
    const int count = CountFlagged(Member(jsonData, "shipData"), "Unlocked");
    Logger::LogFormat("ship {0}", count);
    return count;
}

int RecordData::GetGearCount() const {
    const int count = static_cast<int>(Member(jsonData, "gearDatas").size());
    Logger::LogFormat("gear {0}", count);
    return count;
}

std::string RecordData::GetBestMap(int& levelId, int& subLevelId) const {
    levelId = subLevelId = 0;
    return {};
}

double RecordData::GetWeekCardTime() const {
    return NumberOf<double>(Member(jsonData, "weekPrivilegeData"), "endTime").value_or(0);
}

double RecordData::GetMonthCardTime() const {
    return NumberOf<double>(Member(jsonData, "monthPrivilegeData"), "endTime").value_or(0);
}

ModifyPlayerData::ModifyPlayerData(std::string_view text) : ServerData(text) {
    if (code != Code::Success) return;
    const auto id = NumberOf<int>(outVO, "uid");
    if (!id) code = Code::LocalFailure;
    uid = id.value_or(0);
    passCode = TextOf(outVO, "passCode").value_or("");
}

ChannelInfoData::ChannelInfoData(std::string_view text) : ServerData(text) {
    code = serverCode;
    if (code != Code::Success) return;
    const auto version = NumberOf<int>(outVO, "clientVersion");
    if (!version) code = Code::LocalFailure;
    clientVersion = version.value_or(0);
    updateUrl = TextOf(outVO, "updateUrl").value_or("");
}

}  // namespace Server
