/*
 * Installs a lambda in the static outState hook of five update states and passes their reports on
 * through the listener lists, which AppManager connects to the loading screen and the message
 * boxes. States that need an answer hand in a callback: Request calls it from the server's reply,
 * and the download questions call it from a dialog button. The hooks capture the handler's plain
 * pointer, so the handler must stay alive as long as a state can still report. After an
 * installation, ReloadData clears what was cached from the old files.
 */
#include "app/GameUpdateHandler.h"

#include <algorithm>

#include "app/AppManager.h"
#include "assets/AssetInfo.h"
#include "assets/AssetManager.h"
#include "config/csv/CSVManager.h"
#include "config/language/LanguageManager.h"
#include "engine/Application.h"
#include "engine/base/Json.h"
#include "engine/base/Parse.h"
#include "engine/base/Strings.h"
#include "engine/scene/Routine.h"
#include "framework/logging/Logger.h"
#include "framework/threading/RoutineRunner.h"
#include "framework/util/JsonUtil.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/patch/CodePatchManager.h"
#include "hotupdate/update/CUClientResState.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUNewAppDownState.h"
#include "hotupdate/update/CURequestListState.h"
#include "hotupdate/update/CUResUpdateState.h"
#include "hotupdate/update/CUTool.h"
#include "platform/Device.h"
#include "save/server/ServerManager.h"
#include "sdk/analytics/SDKBuryingPoint.h"

using namespace Corvane::HotUpdate;

namespace {

std::string Text(std::string_view source) { return LanguageHelper::GetText(source); }

// One address per piece, in the order of the text: "a;b" gives "a" and "b".
std::vector<std::string> SplitUrls(std::string_view text) {
    std::vector<std::string> urls;
    for (const auto& piece : Engine::Split(text, ';')) urls.emplace_back(piece);
    return urls;
}

// An absent member and a null one both read as empty text, so callers need no check of their own.
// Other values are turned into text by TextForm.
std::string TextMember(const Engine::Json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() || found->is_null() ? std::string() : Corvane::JsonUtil::TextForm(*found);
}

// The "下载" button of the package dialogs.
void OpenPackageUrl() {
    // Read when the button is pressed, not when the dialog is built, so the address current at
    // that moment is opened.
    const std::string& url = CUManager::Instance().client_pakeage_url;
    if (url.empty()) {
        Logger::LogError("客户端地址下载为空");
        return;
    }
    Platform::Device::OpenUrl(url);
}

void SendAddressRequest(ServerManager::Result onReply) {
    ServerManager::Instance().Send(eServerCmdId::requestResServerInfo, Engine::Json::object(), std::move(onReply));
}

// Takes the reply handler by value, so that it lives in the routine's own frame. A reference would
// dangle once Request has returned, while this is still waiting from frame to frame.
Engine::Routine SendAddressRequestWhenAccepted(ServerManager::Result onReply) {
    while (ServerManager::Instance().IsTooSoon(eServerCmdId::requestResServerInfo)) co_await Engine::NextFrame{};
    SendAddressRequest(std::move(onReply));
}

}  // namespace

void GameUpdateHandler::SetProgress(float progress) {
    // Kept even when nobody listens, so curProgress holds the last reported value.
    curProgress = progress;
    if (onProgressChanged.HasListeners()) onProgressChanged.Raise(progress);
}

void GameUpdateHandler::SetStateInfo(const std::string& text) {
    if (onStateInfoChanged.HasListeners()) onStateInfoChanged.Raise(text);
}

// Texts must already be translated here. Without a listener the dialog is dropped and neither
// action runs.
void GameUpdateHandler::PopupDialog(const std::string& content, Engine::Action left, const std::string& leftText,
                                    Engine::Action right, const std::string& rightText, const std::string& title) {
    if (onPopupDialog.HasListeners()) onPopupDialog.Raise(content, left, leftText, right, rightText, title);
}

void GameUpdateHandler::PopupDialog(const std::string& content, Engine::Action left, const std::string& leftText,
                                    const std::string& title) {
    PopupDialog(
        content, std::move(left), leftText, [] { Engine::Application::Quit(); }, Text("退出游戏"), title);
}

// Takes the untranslated source text and translates it itself, unlike PopupDialog. Callers
// therefore pass the plain literal.
void GameUpdateHandler::RetryDialog(const std::string& content) {
    CUManager& manager = CUManager::Instance();
    PopupDialog(
        Text(content),
        [&manager, generation = manager.Generation()] {
            // The generation was noted when the dialog was built. If it was 3 then and is 4 at the
            // press, the button belongs to an earlier run and must not restart the present one.
            if (manager.Generation() == generation) manager.TryAgain();
        },
        Text("重试"), "");
}

// The bar is shared out among the steps: client resources take 0 to 0.5, addresses 0.51 to 0.6,
// the list 0.65 to 0.7 and the package check 0.71 to 0.75, then 1. The resource update starts
// again at 0. The hooks are static, so another call replaces the handlers installed before.
void GameUpdateHandler::Setup() {
    CUClientResState::outState = [this](CUClientResState::OutState report) {
        using enum CUClientResState::OutState;
        switch (report) {
            case Enter:
                SetProgress(0);
                ShowNewVersion();
                break;
            case UnZipDataBegin:
                SetStateInfo(Text("开始解压Data.zip"));
                SetProgress(0.01f);
                break;
            case UnZipDataIng: {
                const auto all = Corvane::ZipUtil::allSize.load();
                const auto done = Corvane::ZipUtil::curSize.load();
                // Unpacking fills the first half of the bar. With 60 of 100 done it shows 0.3;
                // with 98 of 100 the 0.49 is cut to 0.475, which leaves a visible step to the 0.5
                // of UnZipDataFinish. A total of 0 gives 0 and avoids the division.
                SetProgress(all > 0 ? std::min(0.5f * static_cast<float>(done) / static_cast<float>(all), 0.475f) : 0);
                break;
            }
            case UnZipDataFinish:
                ReloadData();
                SetProgress(0.5f);
                break;
            case UnZipDataFail: RetryDialog("解压Data.zip失败"); break;
            case Finish: SetProgress(0.5f); break;
        }
    };
    CUGetUrlState::outState = [this](CUGetUrlState::OutState report, const CUGetUrlState::Callback& callback) {
        using enum CUGetUrlState::OutState;
        switch (report) {
            case Enter: SetProgress(0.51f); break;
            case NoNetwork: break;
            case Connet:
                SetStateInfo(Text("连接服务器..."));
                SetProgress(0.55f);
                Connect(callback);
                break;
            case Request:
                SetStateInfo(Text("请求资源服地址..."));
                SetProgress(0.58f);
                // The `this->` is needed: `using enum` brings in an enumerator named Request,
                // which hides the method. AskForDown below has the same clash.
                this->Request(callback);
                break;
            case Finish: SetProgress(0.6f); break;
            case ConnectFail:
                RetryDialog("连接服务器失败!");
                Logger::LogError("连接服务器失败 重试");
                break;
            case RequestFail:
                RetryDialog("请求资源服地址失败!");
                // The only failure here that is also sent to analytics, besides the dialog and the
                // log.
                SDKBuryingPoint::Send_gt_join_system(9999, "弹窗", 1, "资源服失败弹窗",
                                                     "“请求资源服地址失败！”弹窗次数", "", "",
                                                     SDKBuryingPoint::Scene::Explore);
                Logger::LogError("协议请求失败 重试");
                break;
            case EarlyForceUpdate:
                SetStateInfo(Text("安装完成后重新启动..."));
                ForceDownload();
                break;
        }
    };
    CURequestListState::outState = [this](CURequestListState::OutState report) {
        using enum CURequestListState::OutState;
        switch (report) {
            case RequestResServer:
                SetStateInfo(Text("检查资源更新..."));
                SetProgress(0.65f);
                break;
            case Finish: SetProgress(0.7f); break;
            case RequestReturnFail:
                RetryDialog("资源服返回失败!");
                Logger::LogError("资源服返回失败 重试");
                break;
            case RequestFail:
                RetryDialog("检查资源更新失败!");
                Logger::LogError("请求资源服失败 重试");
                break;
            case Enter: break;
        }
    };
    CUNewAppDownState::outState = [this](CUNewAppDownState::OutState report, std::function<void()> action) {
        using enum CUNewAppDownState::OutState;
        switch (report) {
            case CheckVersion:
                SetStateInfo(Text("检查游戏包体版本..."));
                SetProgress(0.71f);
                break;
            case ShowVersion:
                SetProgress(0.75f);
                ShowAppDownLoad(std::move(action));
                break;
            case Finish: SetProgress(1); break;
            case Enter: break;
        }
    };
    CUResUpdateState::outState = [this](CUResUpdateState::OutState report,
                                        const std::shared_ptr<BlockRangeListDownloader>& downloader,
                                        std::function<void()> action) {
        using enum CUResUpdateState::OutState;
        switch (report) {
            case Enter: SetProgress(0); break;
            case AskForDown: this->AskForDown(std::move(action), downloader); break;
            case NoReachable: RetryDialog("网络不可用!"); break;
            case BeginDown: SetStateInfo(Text("开始更新文件...")); break;
            case DownLoading:
                // The report may come without a downloader; then the bar and the text stay as they
                // were.
                if (!downloader) break;
                SetProgress(downloader->info.downProgress());
                // The pattern is translated before the sizes are filled in, so one language entry
                // serves all values.
                SetStateInfo(Engine::Format(Text("正在更新文件({0}/{1})"),
                                            Utils::GetUnitString(downloader->info.haveDownSize),
                                            Utils::GetUnitString(downloader->info.size)));
                break;
            case DownFinish:
                // Caches are dropped before the code patches load, so that whatever the loading
                // looks up comes from the newly installed files.
                ReloadData();
                CodePatchManager::Load();
                break;
            case Finish:
                SetStateInfo(Text("资源更新完成"));
                SetProgress(1);
                break;
            case DownIOError:
                RetryDialog("资源写入失败!");
                Logger::LogError("IO写入失败 重试");
                break;
            case DownMD5Error:
                RetryDialog("资源校验失败!");
                Logger::LogError("MD5校验失败 重试");
                break;
            case DownError: RetryDialog("资源下载失败!"); break;
            case UnZipError: RetryDialog("资源解压失败!"); break;
            // Reports that change nothing on the screen are listed by name. With no default case,
            // a compiler that checks switches can point out a newly added one.
            case Check:
            case DownHeadFile:
            case Comparison:
            case Error:
            case None: break;
        }
    };
}

// Answers yes at once, without opening a connection, so an unreachable server first shows up in
// Request. The callback runs inside the state's own report, before that report returns.
void GameUpdateHandler::Connect(const CUGetUrlState::Callback& callback) {
    if (callback) callback(true);
}

void GameUpdateHandler::Request(CUGetUrlState::Callback callback) {
    // The handler takes over the callback, because the reply can come long after this method has
    // returned.
    ServerManager::Result onReply = [callback = std::move(callback)](bool success, const std::string& reply) {
        const auto backInfo = ReadAddresses(success, reply);
        if (callback) callback(backInfo);
    };
    // The step tries again on the next frame after a failure, and the client refuses a command sent again within a
    // second: without the wait a try would be lost and the player told to slow down.
    if (ServerManager::Instance().IsTooSoon(eServerCmdId::requestResServerInfo)) {
        Corvane::RoutineRunner::Run(SendAddressRequestWhenAccepted(std::move(onReply)));
    } else {
        SendAddressRequest(std::move(onReply));
    }
}

// Each early return hands back the untouched default result; isSucess is set only once both
// address members are found. A good reply also changes AppManager's review setting, although the
// method is static.
CUGetUrlState::RequestBackInfo GameUpdateHandler::ReadAddresses(bool success, const std::string& reply) {
    CUGetUrlState::RequestBackInfo backInfo;
    if (!success) return backInfo;
    // Text that isn't JSON becomes a null value and ends in the error branch below, like any other
    // reply of the wrong shape.
    const auto json = Engine::TryParseJson(reply).value_or(Engine::Json());
    const auto outVO = json.is_object() ? json.find("outVO") : json.end();
    // The order of the tests matters: outVO may be the end iterator, so it is looked into only
    // after the first two have ruled that out.
    if (!json.is_object() || outVO == json.end() || !outVO->is_object() ||
        !outVO->contains("resourceClientGameAddress") || !outVO->contains("resourceCdnAddress")) {
        Logger::LogErrorFormat("资源服地址返回无效 {0}", Engine::EscapeControls(reply));
        return backInfo;
    }
    backInfo.isSucess = true;
    backInfo.resUrl = SplitUrls(TextMember(*outVO, "resourceClientGameAddress"));
    backInfo.cdnUrl = SplitUrls(TextMember(*outVO, "resourceCdnAddress"));
    // Goes to AppManager rather than into the result, because the update manager asks for it
    // through isVersionInReview. It is stored before the callback gets the result, so later checks
    // see it. With "12_true", client version 12 counts as in review and 11 does not.
    AppManager::SetPingShenInfo(TextMember(*outVO, "reviewVersionsSwitch"));
    backInfo.channelUpdateUrl = TextMember(*outVO, "channelUpdateUrl");
    // Text that isn't a number counts as 0.
    backInfo.forceUpdateVersions = Engine::TryParse<int>(TextMember(*outVO, "forceUpdateVersions")).value_or(0);
    backInfo.announceText = TextMember(*outVO, "announceTexts");
    return backInfo;
}

// Offers download or quit. Neither button continues the update, so the player can't get past this
// dialog with the old client.
void GameUpdateHandler::ForceDownload() {
    PopupDialog(Text("发现新版本，请前往下载更新客户端。"), OpenPackageUrl, Text("下载"), "");
}

// The action belongs to the right button, "not now", and lets the update go on without the new
// package. The download button only opens the address.
void GameUpdateHandler::OptionDownload(std::function<void()> action) {
    PopupDialog(
        Text("发现新版本，请前往下载更新客户端。"), OpenPackageUrl, Text("下载"),
        [action = std::move(action)] {
            if (action) action();
        },
        Text("暂不更新"), "");
}

// Only an optional update uses the action. For a forced one it is dropped, since there is no way
// on.
void GameUpdateHandler::ShowAppDownLoad(std::function<void()> action) {
    switch (CUManager::Instance().update_type) {
        case CUManager::eClientUpdateType::Option: OptionDownload(std::move(action)); break;
        case CUManager::eClientUpdateType::Force: ForceDownload(); break;
        case CUManager::eClientUpdateType::None: break;
    }
}

// The left button runs the action that starts the download. The right one quits, so refusing the
// update ends the game. Without a downloader the size is given as 0.
void GameUpdateHandler::AskForDown(std::function<void()> action,
                                   const std::shared_ptr<BlockRangeListDownloader>& downloader) {
    const std::string size = Utils::GetUnitString(downloader ? downloader->info.size : 0);
    PopupDialog(
        Engine::Format(Text("发现游戏更新({0}) 使用非wifi网络可能会消耗较大的流量，是否继续？"), size),
        [action = std::move(action)] {
            if (action) action();
        },
        Text("下载"), "");
}

// Tables are dropped in every case. The bundle index and cache matter only when assets come from
// bundles; there the new index is loaded before the cache is cleaned.
void GameUpdateHandler::ReloadData() {
    CSVManager::Instance().UnLoadALlTable();
    Corvane::AssetManager& assets = Corvane::AssetManager::Instance();
    if (assets.EnableAssetBundle) {
        Corvane::AssetInfo::Load(true);
        assets.assetBundleManager.CleanupCache();
    }
}

// Writes both versions to the log only; the player sees nothing of it.
void GameUpdateHandler::ShowNewVersion() {
    const CUManager& manager = CUManager::Instance();
    Logger::LogWarningFormat("游戏版本={0}，资源版本={1}", manager.appVersion.load(), manager.resVersion.load());
}
