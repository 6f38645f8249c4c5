#include "save/server/ServerManager.h"

#include "app/AppManager.h"
#include "config/SettingManager.h"
#include "config/language/LanguageManager.h"
#include "config/tables/Tables.h"
#include "engine/base/Json.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "framework/logging/Logger.h"
#include "platform/Device.h"
#include "save/http/HttpService.h"
#include "save/record/PlayeData.h"
#include "save/server/ServerData.h"
#include "sdk/SDKManager.h"
#include "ui/UIManager.h"
#include "ui/messages/MessageManager.h"
#include "ui/messages/UINetworkWaiting.h"

using Engine::Json;

namespace {

constexpr double MinSendInterval = 1;

// The commands that may be sent as often as the game likes.
constexpr std::array whiteid = {
    eServerCmdId::requestRanking,      eServerCmdId::uploadRanking,         eServerCmdId::requestToken,
    eServerCmdId::baseRecord,          eServerCmdId::requestInvitationInfo, eServerCmdId::requestPolling,
    eServerCmdId::requestSeasonReward, eServerCmdId::getSeasonValue,        eServerCmdId::addOrModifyOrder,
    eServerCmdId::newmodifyOrder,      eServerCmdId::modifyPlayerInfo};

constexpr std::array SecretMembers = {"passCode", "token"};

Json Envelope(eServerCmdId cmdId, Json inVO) {
    const PlayeData& player = PlayeData::Instance();
    if (player.Uid != 0) {
        inVO["uid"] = player.Uid;
        inVO["passCode"] = player.PassCode;
    }
    inVO["clientVersion"] = AppManager::clientVersion;
    inVO["channelId"] = AppManager::channelID;
    return {{"cmdId", cmdId}, {"inVO", std::move(inVO)}};
}

Json WithoutSecrets(Json value) {
    if (value.is_object()) {
        for (const char* key : SecretMembers) value.erase(key);
    }
    if (value.is_structured()) {
        for (Json& inner : value) inner = WithoutSecrets(std::move(inner));
    }
    return value;
}

// "+08:00" in milliseconds.
std::optional<std::int64_t> ParseZoneOffset(std::string_view text) {
    const auto isDigit = [&](int i) { return text[i] >= '0' && text[i] <= '9'; };
    if (text.size() != 6 || (text[0] != '+' && text[0] != '-') || text[3] != ':') return std::nullopt;
    if (!std::ranges::all_of(std::array{1, 2, 4, 5}, isDigit)) return std::nullopt;

    const std::chrono::hours hours(Engine::Parse<int>(text.substr(1, 2)));
    const std::chrono::minutes minutes(Engine::Parse<int>(text.substr(4)));
    if (minutes.count() > 59 || hours + minutes > std::chrono::hours(14)) return std::nullopt;
    return std::chrono::milliseconds(hours + minutes).count() * (text[0] == '-' ? -1 : 1);
}

}  // namespace

void ServerManager::Setup() {
    Logger::LogFormat("<color=olive>[当前服务器]</color>  网络类型:{0}    \n",
                      Engine::EscapeControls(SettingManager::ServerURL));
    prefixUrl = SettingManager::ServerURL;
    serverURL = prefixUrl + api;
    pay_notifyUrl = prefixUrl;
    // The start-up has made the channel by now; a tool that only talks to the server has none.
    if (const auto& channel = SDKManager::Instance().CurrentQuendSDK()) pay_notifyUrl += channel->pay_notifyUrlApi();
    Logger::Log("<color=red>[当前prefixUrl]</color>    " + Engine::EscapeControls(prefixUrl));
    Logger::Log("<color=red>[当前服务器URL]</color>    " + Engine::EscapeControls(serverURL));
    Logger::Log("<color=red>[notifyUrl]</color>    " + Engine::EscapeControls(pay_notifyUrl));
    Initialized = true;
}

void ServerManager::Send(eServerCmdId cmdId, Json inVO, Result result, bool networkWaitingUI, Text networkWaitingTip) {
    if (IsTooSoon(cmdId)) {
        Logger::LogFormat("操作过于频繁，请稍候.cmd={0}", cmdId);
        MessageManager::Instance().AddTips(LanguageHelper::GetText("操作过于频繁，请稍候 " + Engine::EnumName(cmdId)));
        if (result) result(false, "");
        return;
    }
    if (networkWaitingUI) BeginWaiting(cmdId, networkWaitingTip);
    lastSendTimes[cmdId] = Engine::Time::UnscaledNow();

    const Json request = Envelope(cmdId, std::move(inVO));
    Logger::Log(Engine::EscapeControls(serverURL) + " <color=cyan>传送的json</color>     " +
                Engine::WriteJson(WithoutSecrets(request)));
    HttpService::Instance().HttpPost(serverURL, ByteArray(Engine::ToBytes(Engine::WriteJson(request))),
                                     [=, this](bool success, Text reply) {
                                         if (networkWaitingUI) EndWaiting(success);
                                         Logger::LogFormat("{0} {1}", cmdId, Redacted(cmdId, reply));
                                         if (result) result(success, reply);
                                     });
}

bool ServerManager::IsTooSoon(eServerCmdId cmdId) const {
    const auto last = lastSendTimes.find(cmdId);
    return std::ranges::find(whiteid, cmdId) == whiteid.end() && last != lastSendTimes.end() &&
           Engine::Time::UnscaledNow() - last->second < MinSendInterval;
}

void ServerManager::BeginWaiting(eServerCmdId cmdId, Text tip) {
    ++m_SendCountRef;
    if (const auto screen = UIManager::Instance().OpenUI<UINetworkWaiting>()) screen->Refresh(tip, 0);
    Logger::LogFormat("<color=blue>开启网络等待ui蒙版. 请求枚举：{0} 提示信息：{1}</color>", cmdId, tip);
}

void ServerManager::EndWaiting(bool success) {
    if (--m_SendCountRef <= 0) UIManager::Instance().CloseUI(EUIType::NetworkWaiting);
    if (!success) ShowCodeTip(Server::Code::LocalFailure);
}

void ServerManager::ShowCodeTip(int code) {
    if (const auto row = CSVServerCode::GetServerCode(code)) MessageManager::Instance().AddTips(row->msg());
}

std::string ServerManager::Redacted(eServerCmdId cmdId, Text reply) {
    const bool isToken = cmdId == eServerCmdId::requestToken;
    // Only a reply that may name a secret is read here: the caller reads every reply once more.
    const auto mentions = [&](std::string_view text) { return reply.find(text) != std::string::npos; };
    if (!isToken && !mentions("\\u") && std::ranges::none_of(SecretMembers, mentions))
        return Engine::EscapeControls(reply);
    if (auto json = Engine::TryParseJson(reply); json && json->is_object()) {
        if (isToken) json->erase("outVO");
        return Engine::EscapeControls(Engine::WriteJson(WithoutSecrets(std::move(*json))));
    }
    // A reply that was cut short can still hold a secret.
    return Engine::Format("({0} bytes)", reply.size());
}

void ServerManager::SetCurServerTimeStamp(std::int64_t milliseconds) {
    serverTimeStamp = milliseconds;
    ServerTimestampInitialized = true;
}

void ServerManager::LocalUpdateServerTime(std::int64_t milisecond) {
    if (serverTimeStamp != 0) serverTimeStamp += milisecond;
}

void ServerManager::GetServerTime(Result result) {
    Send(eServerCmdId::getServerTime, {}, [this, result](bool success, Text reply) {
        if (result) result(success, reply);
        ReadTimeZone(success, reply);
    });
}

void ServerManager::ReadTimeZone(bool success, Text reply) {
    if (!success) {
        Logger::Log("获取服务器时间失败");
        return;
    }
    try {
        const std::string zone = Engine::JsonText(Engine::ParseJson(reply).at("outVO").at("timeZone"));
        if (const auto offset = ParseZoneOffset(zone)) {
            ServerTimeZoneOffset = *offset;
            Logger::LogFormat("timeZone: {0}", *offset);
        } else {
            Logger::LogError("invalid timeZone: " + Engine::EscapeControls(zone));
        }
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("[catch] {0}", Engine::EscapeControls(error.what()));
    }
}

void ServerManager::CheckUpdateVersionWithCallback(std::function<void(Text)> callback) {
    const auto onReply = [callback](bool, Text reply) {
        const Server::ChannelInfoData info(reply);
        if (info.HaveData() && AppManager::clientVersion < info.clientVersion) {
            if (callback) callback(info.updateUrl);
        } else if (info.HaveData() || info.code == Server::Code::AlreadyNewest) {
            MessageManager::Instance().AddTips(LanguageHelper::GetText("当前已是最新版本"));
        } else {
            ShowCodeTip(info.code);
        }
    };
    Send(eServerCmdId::requestChannelInfo, {{"channelId", AppManager::channelID}}, onReply, true,
         LanguageHelper::GetText("检查版本..."));
}

void ServerManager::CheckUpdateVersion() {
    CheckUpdateVersionWithCallback([](Text url) {
        MessageManager::Instance().AddTwiceConfirmBox(
            LanguageHelper::GetText("发现游戏有新版本，是否进行更新？"), [url] { Platform::Device::OpenUrl(url); },
            LanguageHelper::GetText("是"), nullptr, LanguageHelper::GetText("否"), LanguageHelper::GetText("更新提示"),
            true);
    });
}
