// The request builders of ServerManager. Member names, their spellings and their order are the server's.
#include "app/AppManager.h"
#include "config/language/LanguageManager.h"
#include "engine/base/Json.h"
#include "platform/Device.h"
#include "save/record/PlayeData.h"
#include "save/server/ServerData.h"
#include "save/server/ServerManager.h"

using Cmd = eServerCmdId;

namespace {

int Uid() { return PlayeData::Instance().Uid; }
std::string OpenId() { return PlayeData::Instance().OpenId(); }

}  // namespace

void ServerManager::SaveRecord(Text data, Text openId, Text updateTime, Result result) {
    Send(Cmd::saveGameRecord,
         {{"data", data},
          {"openID", OpenId()},
          {"channelId", AppManager::channelID},
          {"clientVersion", AppManager::clientVersion},
          {"MEID", Platform::Device::UniqueId()},
          {"gameBaseInfo", Server::RecordBaseData::GetJsonData(openId, updateTime)}},
         result);
}

void ServerManager::ClearRecord(Text openId) {
    Send(Cmd::saveGameRecord,
         {{"data", ""},
          {"gameBaseInfo", ""},
          {"openID", openId},
          {"channelId", AppManager::channelID},
          {"clientVersion", AppManager::clientVersion}},
         nullptr);
}

void ServerManager::GetGameRecord(Text openId, bool waitingUI, Result result) {
    Send(Cmd::getGameRecord, {{"openID", openId}}, result, waitingUI, LanguageHelper::GetText("获取存档中"));
}

void ServerManager::GetBaseGameRecord(Text openId, Result result, bool waitingUI, Text waitingTips) {
    Send(Cmd::baseRecord, {{"openID", openId}}, result, waitingUI, waitingTips);
}

void ServerManager::ModefyPlayerInfo(int avatorIcon, int avtorBg, Text name, int level, Result result) {
    Send(Cmd::modifyPlayerInfo, {{"avatorIcon", avatorIcon}, {"name", name}, {"avtorBg", avtorBg}, {"level", level}},
         result);
}

void ServerManager::GetPlayerInfo(Result result) { Send(Cmd::getPlayerInfo, {}, result); }

void ServerManager::RequestChangeName(Text name, Text deviceCode, Result result) {
    Send(Cmd::requestChangeName, {{"uid", Uid()}, {"name", name}, {"appId", deviceCode}}, result, true,
         LanguageHelper::GetText("名字修改中"));
}

void ServerManager::RequestToken(Result result, bool waitingUI, Text tip) {
    Send(Cmd::requestToken, {}, result, waitingUI, tip);
}

void ServerManager::GetMailList(Result result, bool waitingUI, Text tip) {
    Send(Cmd::requestMailList,
         {{"languageId", LanguageManager::Instance().CurLanguage()},
          {"channelId", AppManager::channelID},
          {"clientVersion", AppManager::clientVersion}},
         result, waitingUI, tip);
}

void ServerManager::Report(int reportType, Text remark, int reportPlayerUid, Text extraInfo, Result result) {
    Send(Cmd::report,
         {{"uid", Uid()},
          {"reportType", reportType},
          {"remark", remark},
          {"reportPlayerUid", reportPlayerUid},
          {"extraInfo", extraInfo}},
         result);
}

void ServerManager::RequestQQInfo(Result result) { Send(Cmd::requestQQInfo, {}, result, true); }

void ServerManager::AddOrUpdateOrder(Text orderID, int status, int orderType, int channelId, double money,
                                     Result result, Text parameter, int id) {
    Engine::Json inVO = {{"uid", Uid()},           {"id", id},
                         {"orderId", orderID},     {"status", status},
                         {"parameter", parameter}, {"orderType", orderType},
                         {"channelId", channelId}, {"money", money},
                         {"openId", OpenId()}};
    if (orderID.empty()) inVO.erase("orderId");
    Send(Cmd::addOrModifyOrder, std::move(inVO), result);
}

void ServerManager::RequestOrderList(Result result) { Send(Cmd::requestOrderList, {{"uid", Uid()}}, result); }

void ServerManager::NewAddOrder(int orderType, float money, Text body, Text productId, Text subject, Text parameter,
                                Result result) {
    Send(Cmd::newAddOrder,
         {{"orderType", orderType},
          {"money", money},
          {"body", body},
          {"productId", productId},
          {"subject", subject},
          {"parameter", parameter},
          {"openId", OpenId()}},
         result);
}

void ServerManager::NewmodifyOrder(int status, int id, Result result) {
    Send(Cmd::newmodifyOrder, {{"status", status}, {"id", id}}, result);
}

void ServerManager::NewrequestOrderList(Result result) { Send(Cmd::newrequestOrderList, {}, result); }

void ServerManager::UploadEndlessRanking(int addLevel, Text token, Result result) {
    Send(Cmd::uploadRanking,
         {{"uid", Uid()}, {"rankType", 1}, {"token", token}, {"level", addLevel}, {"openId", OpenId()}}, result);
}

void ServerManager::UploadDefenseRanking(int addLevel, Text token, Result result) {
    Send(Cmd::uploadRanking,
         {{"uid", Uid()},
          {"rankType", 2},
          {"token", token},
          {"level", addLevel},
          {"rivalUid", -1},
          {"rivalLevel", 0},
          {"battleInfo", ""},
          {"openId", OpenId()}},
         result);
}

void ServerManager::RequestRankList(int rankType, int from, int to, Result result) {
    Send(Cmd::requestRanking, {{"from", from}, {"to", to}, {"rankType", rankType}}, result);
}

void ServerManager::RequestRival(int uid, Result result) { Send(Cmd::requestRival, {{"uid", uid}}, result); }

void ServerManager::RequestRivalTest(int uid, int matchUid, Result result) {
    Send(Cmd::requestRivalTest, {{"uid", uid}, {"matchUid", matchUid}}, result);
}

void ServerManager::RequestBattleInfo(Result result) { Send(Cmd::requestBattleInfo, {{"uid", Uid()}}, result); }

void ServerManager::RequestInvitationReward(Text inviteCode, Text token, Result result, bool waitingUI, Text tip) {
    Send(Cmd::requestInvitationReward, {{"uid", Uid()}, {"inviteCode", inviteCode}, {"token", token}}, result,
         waitingUI, tip);
}

void ServerManager::RequestInvitationInfo(Result result) { Send(Cmd::requestInvitationInfo, {{"uid", Uid()}}, result); }

void ServerManager::CleanInvitationInfo(int resetType, Result result) {
    Send(Cmd::cleanInvitationInfo, {{"uid", Uid()}, {"resetType", resetType}}, result);
}

void ServerManager::UploadFiveBlessing(Result result) { Send(Cmd::uploadFiveBlessing, {{"uid", Uid()}}, result); }

void ServerManager::RequestDrawResult(Result result, bool waitingUI, Text tip) {
    Send(Cmd::requestDrawResult, {{"uid", Uid()}}, result, waitingUI, tip);
}
