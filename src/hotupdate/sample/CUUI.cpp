/*
 * Shows the update's progress on one screen and passes the user's choices back to the update
 * steps. Setup puts a handler into the static outState of five steps, and each handler turns a
 * report into text, a bar position or a prompt. Ask and Tip store the button actions in the Choice
 * fields, and the button listeners run whatever is stored there at the moment of the press. Retry
 * and download actions pass through WhileCurrent, so a prompt left from an earlier run cannot act
 * on the current one. The connect and address requests are answered at once, the latter from
 * fields that must be set beforehand.
 */
#include "hotupdate/sample/CUUI.h"

#include <algorithm>
#include <any>
#include <cmath>

#include "engine/Application.h"
#include "engine/base/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "hotupdate/archive/ZipUtil.h"
#include "hotupdate/download/BlockRangeListDownloader.h"
#include "hotupdate/update/CUClientResState.h"
#include "hotupdate/update/CUGetUrlState.h"
#include "hotupdate/update/CUManager.h"
#include "hotupdate/update/CUNewAppDownState.h"
#include "hotupdate/update/CURequestListState.h"
#include "hotupdate/update/CUResUpdateState.h"
#include "platform/Device.h"
#include "ui/UIUtility.h"

namespace Corvane::HotUpdate {
namespace {

// Nothing done out of nothing is no progress.
float Ratio(std::int64_t done, std::int64_t all) {
    // Both sides are converted before the division: 1 of 4 in integers would give 0, here it gives
    // 0.25.
    return all > 0 ? static_cast<float>(done) / static_cast<float>(all) : 0;
}

// Pressed after the update has been restarted or has ended, a button of its prompts does nothing.
std::function<void()> WhileCurrent(std::function<void()> action) {
    // The generation is read when the prompt is built and compared when the button is pressed:
    // built in generation 4 and pressed in generation 5, the action is skipped. An empty action is
    // allowed and does nothing.
    return [generation = CUManager::Instance().Generation(), action = std::move(action)] {
        if (action && CUManager::Instance().Generation() == generation) action();
    };
}

}  // namespace

void CUUIBinds::Describe(Engine::Fields& fields) {
    UIWidgetBinds::Describe(fields);
    fields("slider", slider)("state", state)("ProgressText", ProgressText)("stateInfo", stateInfo);
    fields("ask", ask)("cancle", cancle)("ok", ok)("CancleText", CancleText)("OkText", OkText)("AskText", AskText);
    fields("tip", tip)("tipButton", tipButton)("TipButtonText", TipButtonText)("TipText", TipText);
}

CUUI::CUUI() : SingletonUI(EUIType::UICUUI, "UI_CUUI") { layer_order = UILayerOrder::Notice; }

// The listeners capture the screen and not the choices, so a later Ask or Tip changes what a
// button does without listening again.
void CUUI::OnEventListen() {
    ListenEngineEvent(mono()->ok->onClick, [this] { Press(okChoice, mono()->ask); });
    ListenEngineEvent(mono()->cancle->onClick, [this] { Press(cancleChoice, mono()->ask); });
    ListenEngineEvent(mono()->tipButton->onClick, [this] { Press(tipChoice, mono()->tip); });
}

void CUUI::Press(const Choice& choice, const Engine::Ref<Engine::SceneObject>& panel) {
    // `choice` refers to one of the fields that Ask and Tip overwrite. Without the copy, an action
    // that opens a prompt would replace the function while it runs, and the flag read afterwards
    // would belong to the new prompt.
    const Choice pressed = choice;  // The action may put up the next prompt.
    if (pressed.action) pressed.action();
    if (pressed.isAutoClose) UIUtility::SetObjActive(panel, false);
}

void CUUI::Setup() {
    // The handlers outlive the screen; without it they do nothing.
    const Engine::Ref<CUUI> self(this);
    CUClientResState::outState = [self](CUClientResState::OutState report) {
        if (!self) return;
        using enum CUClientResState::OutState;
        switch (report) {
            case Enter: self->Progress(0); break;
            case UnZipDataBegin:
                self->SetStateInfo("解压Data数据");
                self->Progress(0);
                break;
            case UnZipDataIng:
                // The cap keeps the bar at 100% should the unpacked size run past the expected
                // total; a total of 0 shows 0%.
                self->Progress(std::min(1.0f, Ratio(ZipUtil::curSize.load(), ZipUtil::allSize.load())));
                break;
            case UnZipDataFinish:
            case Finish: self->Progress(1); break;
            case UnZipDataFail: self->RetryTip("解压失败"); break;
        }
    };
    // The bar positions are fixed marks for each phase, not measurements. Connect and Request call
    // the callback inside this handler, so text and bar are set first; whatever the callback
    // reports next then shows over them.
    CUGetUrlState::outState = [self](CUGetUrlState::OutState report, const CUGetUrlState::Callback& callback) {
        if (!self) return;
        using enum CUGetUrlState::OutState;
        switch (report) {
            case Enter: self->Progress(0); break;
            case NoNetwork: self->RetryTip("没有网络"); break;
            case Connet:
                self->SetStateInfo("连接服务器");
                self->Progress(0.2f);
                self->Connect(callback);
                break;
            case Request:
                self->SetStateInfo("请求资源服地址和cdn地址");
                self->Progress(0.3f);
                self->Request(callback);
                break;
            case Finish: self->Progress(1); break;
            case ConnectFail: self->RetryTip("连接服务器失败"); break;
            case RequestFail: self->RetryTip("协议请求失败"); break;
            case EarlyForceUpdate: break;
        }
    };
    CURequestListState::outState = [self](CURequestListState::OutState report) {
        if (!self) return;
        using enum CURequestListState::OutState;
        switch (report) {
            case RequestResServer:
                self->SetStateInfo("请求热更信息");
                self->Progress(0.5f);
                break;
            case Finish: self->Progress(1); break;
            case RequestReturnFail: self->RetryTip("资源服返回失败"); break;
            case RequestFail: self->RetryTip("请求资源服失败"); break;
            case Enter: break;
        }
    };
    // `action` is what lets the user decline an optional version; only ShowVersion uses it.
    CUNewAppDownState::outState = [self](CUNewAppDownState::OutState report, std::function<void()> action) {
        if (!self) return;
        using enum CUNewAppDownState::OutState;
        switch (report) {
            case CheckVersion:
                self->SetStateInfo("检查新版本");
                self->Progress(0.2f);
                break;
            case ShowVersion:
                self->Progress(0.9f);
                self->ShowNewVersion(std::move(action));
                break;
            case Finish: self->Progress(1); break;
            case Enter: break;
        }
    };
    CUResUpdateState::outState = [self](CUResUpdateState::OutState report,
                                        std::shared_ptr<BlockRangeListDownloader> downloader,
                                        std::function<void()> action) {
        if (!self) return;
        using enum CUResUpdateState::OutState;
        switch (report) {
            case Enter: self->Progress(0); break;
            case DownHeadFile:
            case Comparison: self->SetState("对比中MD5中"); break;
            case AskForDown: self->AskForDown(std::move(action)); break;
            case BeginDown: self->SetState("下载中"); break;
            case DownLoading:
                // The downloader is needed for this report alone, and a report without one leaves
                // the display as it was.
                if (!downloader) break;
                self->SetStateInfo(downloader->GetDownInfo());
                // SetProgress moves the bar without touching curProgress, which keeps the value of
                // the last Progress call. With 512 of 2048 bytes the bar stands at 0.25 and the
                // text reads "25%".
                self->SetProgress(Ratio(downloader->info.haveDownSize, downloader->info.size));
                break;
            case Finish:
                self->SetState("更新完成，进入登录界面");
                self->Progress(1);
                break;
            case DownIOError: self->RetryTip("IO写入失败"); break;
            case DownMD5Error: self->RetryTip("MD5校验失败"); break;
            case DownError: self->RetryTip("下载失败"); break;
            case UnZipError: self->RetryTip("解压失败"); break;
            default: break;
        }
    };
}

void CUUI::Progress(float p) {
    curProgress = p;
    SetProgress(p);
}

void CUUI::SetProgress(float p) {
    // Converting NaN to an integer is undefined, so it is shown as 0. Other values are not clamped
    // here: 0.999 reads "99%" and 1.5 would read "150%".
    if (std::isnan(p)) p = 0;
    mono()->slider->SetValue(p);
    mono()->ProgressText->SetText(Engine::Format("{0}%", static_cast<int>(p * 100)));
}

void CUUI::SetState(const std::string& text) { mono()->state->SetText(text); }

void CUUI::SetStateInfo(const std::string& text) { mono()->stateInfo->SetText(text); }

// Replaces the actions of an earlier prompt without running them. Both buttons share
// `isAutoClose`, and the texts and choices are in place before the panel becomes visible.
void CUUI::Ask(std::function<void()> okAction, std::function<void()> cancleAction, const std::string& okStr,
               const std::string& cancleStr, const std::string& info, bool isAutoClose) {
    CUUIBinds& binds = *mono();
    binds.OkText->SetText(okStr);
    binds.CancleText->SetText(cancleStr);
    binds.AskText->SetText(info);
    okChoice = {std::move(okAction), isAutoClose};
    cancleChoice = {std::move(cancleAction), isAutoClose};
    binds.ask->SetActive(true);
}

void CUUI::Tip(std::function<void()> action, const std::string& text, const std::string& buttonText, bool isAutoClose) {
    CUUIBinds& binds = *mono();
    binds.TipText->SetText(text);
    binds.TipButtonText->SetText(buttonText);
    tipChoice = {std::move(action), isAutoClose};
    binds.tip->SetActive(true);
}

void CUUI::RetryTip(const std::string& text) {
    // The tip closes on the press even when the generation has changed and TryAgain is skipped,
    // because Press closes the panel whatever the action did.
    Tip(WhileCurrent([] { CUManager::Instance().TryAgain(); }), text, "重试", true);
}

void CUUI::AskForDown(std::function<void()> callBack) {
    // Only the download answer is tied to the generation; quitting works from an outdated prompt
    // too. The size in the message is fixed text, not taken from the download.
    Ask(
        WhileCurrent(std::move(callBack)), [] { Engine::Application::Quit(); }, "下载", "退出游戏", "下载大于1M", true);
}

void CUUI::ShowNewVersion(std::function<void()> action) {
    // The address is copied when the prompt is built, so a later change of client_pakeage_url does
    // not reach an open prompt.
    const auto openPackage =
        WhileCurrent([url = CUManager::Instance().client_pakeage_url] { Platform::Device::OpenUrl(url); });
    switch (CUManager::Instance().update_type) {
        // A forced version keeps its tip open after the press, so the user can open the package
        // address again, and `action` is not offered. For an optional version, cancelling runs
        // `action`.
        case CUManager::eClientUpdateType::Force: Tip(openPackage, "发现新版本", "下载", false); break;
        case CUManager::eClientUpdateType::Option:
            Ask(openPackage, WhileCurrent(std::move(action)), "下载", "取消", "发现新版本", true);
            break;
        case CUManager::eClientUpdateType::None: break;
    }
}

void CUUI::Connect(const Callback& callBack) {
    // No connection is made; success is reported at once. The value is a plain bool inside
    // std::any, so a receiver has to cast to exactly that type.
    if (callBack) callBack(std::any(true));
}

void CUUI::Request(const Callback& callBack) {
    CUGetUrlState::RequestBackInfo info;
    info.isSucess = true;
    // Each list gets a single entry, so there is no second address to fall back on. The strings
    // are read at the time of the request and must be set by then.
    info.resUrl = {resServerUrl};
    info.cdnUrl = {cdnUrl};
    if (callBack) callBack(std::any(info));
}

}  // namespace Corvane::HotUpdate
