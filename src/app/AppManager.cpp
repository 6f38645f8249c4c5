/*
 * Drives the game from set-up to quit: it installs the callbacks, passes each frame's time to the
 * managers, and saves when the player leaves. One object, held in Instance, does this and survives
 * scene loads. Pause, loss of focus and quit save through SaveGameController and then call
 * UploadRecord, but only once IsEnterGame is set, and UploadRecord spaces out the uploads. When
 * ServerCtrl reports a conflict between records, the callback set in OnCreate starts a routine
 * here that asks the player which one to keep.
 */
#include "app/AppManager.h"

#include "app/BaseSetup.h"
#include "assets/AssetManager.h"
#include "assets/AssetManagerSetup.h"
#include "assets/VFXManager.h"
#include "audio/WAudioManager.h"
#include "config/csv/CSVHelper.h"
#include "config/language/LanguageManager.h"
#include "engine/Application.h"
#include "engine/Input.h"
#include "engine/base/Strings.h"
#include "engine/base/Time.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "framework/states/StateManager.h"
#include "framework/time/TimeUtil.h"
#include "framework/util/Utils.h"
#include "game/input/GameInputManager.h"
#include "hotupdate/patch/CodePatchManager.h"
#include "hotupdate/update/CUManager.h"
#include "platform/Deployment.h"
#include "platform/SoundEngine.h"
#include "save/http/HttpService.h"
#include "save/record/PlayeData.h"
#include "save/record/SaveGameController.h"
#include "save/server/ServerManager.h"
#include "save/sync/ServerCtrl.h"
#include "sdk/SDKManager.h"
#include "sdk/ads/ADVCallBackEvent.h"
#include "sdk/notification/LocalNotification.h"
#include "sdk/pay/SDKPay.h"
#include "sdk/publisher/VexaPimaruChina.h"
#include "ui/messages/MessageManager.h"
#include "ui/screens/UIStartLoading.h"

namespace {

constexpr int FrameRate = 60;
constexpr double UploadInterval = 10;
constexpr float LongestOnlineFrame = 5;  // A longer frame is a stall or a return from the background.

// Cuts off the fraction: 0.0169 s gives 16, and a frame under 1 ms gives 0.
std::int64_t Milliseconds(float seconds) { return static_cast<std::int64_t>(seconds * 1000); }

void CountOnlineTime(float seconds) {
    PlayeData& player = PlayeData::Instance();
    player.TotalOnLineTime += seconds;
    player.OnLineTimeServer += seconds;
    player.ResetDayServer();
}

}  // namespace

// A second object destroys its owner and returns before any set-up, so the callbacks and managers
// below stay as the first object left them.
void AppManager::OnCreate() {
    if (Instance) {
        Owner().Destroy();
        return;
    }
    Instance = this;
    Owner().survivesSceneLoads = true;

    // A damaged installed table gives way to the package's own, and the update extracts the data again.
    CSVHelper::onDamagedFile = [](const std::string& path) {
        // The path check comes first, so damage in a table that isn't installed never starts a
        // repair. The result is true only when the repair also reports success.
        return Corvane::AssetManager::IsInstalled(path) &&
               Corvane::HotUpdate::CUManager::Instance().RepairInstalledData();
    };
    BaseSetup::Setup();
    CodePatchManager::Load();
    Platform::SoundEngine::Initialize(WAudioManager::GetPlatformName());
    MessageManager::soundObject = &Owner();
    clientVersion = Corvane::Utils::GetVersionInt();
    // The lambda copies the pointer, so Instance must be set before this line. The routine runs on
    // this object, whose owner survives scene loads.
    ServerCtrl::Instance().OnRecordConflictAction = [app = Instance] {
        app->StartRoutine(app->AskWhichRecordToKeep());
    };
}

void AppManager::OnFirstFrame() {
    Engine::Application::targetFrameRate = FrameRate;
    AssetManagerSetup::Setup();
    ReadChannel();
}

// Leaves channelID on a declared member in every case: a missing adapter or an unknown name throws
// inside the try, and the handler logs it and falls back to qpvz.
void AppManager::ReadChannel() {
    try {
        const auto adapter = VexaPimaruChina::GetInstance();
        if (!adapter) throw std::runtime_error("没有 VexaPimaru 对象");
        const std::string& name = adapter->PIMARU_CHANNEL;
        // A number must be one of the members too.
        const auto channel = Engine::TryParseEnum<channelEnum>(name);
        const auto& members = Engine::EnumMembers<channelEnum>();
        const bool known = channel && std::ranges::any_of(members, [&](const auto& m) { return m.value == *channel; });
        if (!known) throw std::invalid_argument("不是渠道名：" + name);
        channelID = *channel;
    } catch (const std::exception& error) {
        channelID = channelEnum::qpvz;
        Logger::LogError("转换渠道出错了" + Engine::EscapeControls(error.what()));
    }
    Logger::Log("当前渠道 ：" + Engine::EnumName(channelID));
}

// Unscaled time keeps counting real seconds when the game's time scale changes, so online time and
// the server clock use it, while the states get scaled time. ServerCtrl takes both, in
// milliseconds.
void AppManager::OnFrame() {
    const float unscaledSeconds = Engine::Time::UnscaledDelta();
    const std::int64_t unscaledMs = Milliseconds(unscaledSeconds);
    const int scaledMs = static_cast<int>(Milliseconds(Engine::Time::Delta()));

    ADVCallBackEvent::DoUpdate();
    HttpService::Instance().Update();
    Corvane::StateManager::Instance().Update(scaledMs);
    GameInputManager::Instance().DoUpdate();
    ServerCtrl::Instance().DoUpdate(static_cast<float>(unscaledMs), static_cast<float>(scaledMs));
    // A frame of 4.9 s counts in full; one of 5 s or more adds nothing.
    if (unscaledSeconds < LongestOnlineFrame) CountOnlineTime(unscaledSeconds);
    ServerManager::Instance().LocalUpdateServerTime(unscaledMs);
    DoUpdate();
    if (Platform::SoundEngine::IsInitialized() && !WAudioManager::Instance().isCloseWwise) {
        WAudioManager::Instance().OnUpdateUnLoadByTime(Corvane::TimeUtil::deltaTime());
    }
    HandleBackKey();
}

void AppManager::OnFixedStep() {
    Corvane::StateManager::Instance().DoFixedUpdate();
    // Rounds up to whole milliseconds, so a step of 16.7 ms would be passed on as 17.
    VFXManager::Instance().DoUpdate(std::ceil(Engine::Time::FixedDelta * 1000));
}

void AppManager::HandleBackKey() {
    if (!AreGameStagesDone() || !Engine::Input::KeyWentDown(Engine::Key::Escape)) return;
    Logger::Log("安卓 触发返回键");
    // The game stays; the channel only logs.
    if (const auto& channel = SDKManager::Instance().CurrentQuendSDK()) channel->ExitGame();
}

// Saves both on leaving and on returning. The notification and the event go out even before the
// game is entered, and the event comes last, so its listeners run after the save.
void AppManager::OnAppPause(bool paused) {
    Logger::LogFormat("【AppMgr】{0}", paused);
    if (IsEnterGame) {
        if (!paused) VXGetTextFromClipboard();
        SaveAndUpload(paused);
    }
    LocalNotification::DoOnApplicationPause(paused);
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnAppPause, {paused});
}

void AppManager::OnAppFocus(bool focused) {
    Logger::LogFormat("【AppMgr】{0}", focused);
    // When a pause follows the loss of focus, SaveGameWithCD is called twice, but the interval in
    // UploadRecord drops the second upload.
    if (!focused && IsEnterGame) SaveAndUpload(true);
}

void AppManager::OnAppQuit() {
    Logger::Log("【AppMgr】退出游戏");
    if (IsEnterGame) {
        SaveGameController::Instance().DoOnApplicationQuit();
        UploadRecord(false);
    }
    Engine::Application::Quit();
}

void AppManager::OnDestroy() {
    // The duplicate that OnCreate turns away may be destroyed while the real one still runs, so
    // only the object in Instance shuts down the updater.
    if (Instance == this) Corvane::HotUpdate::CUManager::Instance().DoDestroy();
}

void AppManager::SaveAndUpload(bool isPause) {
    SaveGameController::Instance().SaveGameWithCD(isPause);
    UploadRecord(false);
}

// Unforced calls less than ten seconds after the last accepted one are dropped: after one at 100
// s, a call at 109 s returns and one at 110 s goes on. forceSave skips this check but not the
// payment check.
void AppManager::UploadRecord(bool forceSave) {
    if (!forceSave && Engine::Time::Now() - lastSaveRecordTime < UploadInterval) {
        Logger::Log("SaveRecord 10秒内重复调用了");
        return;
    }
    // Set before the payment check, so a call that stops there also starts a new interval.
    lastSaveRecordTime = Engine::Time::Now();
    if (SDKPay::Instance().isInPayment) return;  // The pay screen has the game in the background.
    ServerCtrl::Instance().SaveRecord(PlayeData::Instance().OpenId(), true);
}

// Checks once a frame until loading has ended and the game stages are done, then shows the box.
Engine::Routine AppManager::AskWhichRecordToKeep() {
    // The scene loads behind the loading screen would close the box unanswered.
    while (startLoading || !AreGameStagesDone()) co_await Engine::NextFrame{};
    ServerCtrl& sync = ServerCtrl::Instance();
    // The conflict may have been settled during the wait, and then there is nothing left to ask.
    if (!sync.HaveConflictRecord()) co_return;
    using LanguageHelper::GetText;
    // Each callback belongs to the label after it: ForceRecordUpdate to the cloud record,
    // KeepLocalRecord to the local one. Swapping one without the other would overwrite the record
    // the player chose.
    MessageManager::Instance().AddTwiceConfirmBox(
        GetText("云端存档与本机存档不一致，要使用哪一份？另一份将被覆盖。"), {&sync, &ServerCtrl::ForceRecordUpdate},
        GetText("云端存档"), {&sync, &ServerCtrl::KeepLocalRecord}, GetText("本机存档"), GetText("存档冲突"));
}

// Expects a version and a switch joined by an underscore; of "5_true_9" the first two pieces are
// used and 9 is ignored. Text without an underscore is passed over silently, while a piece that
// doesn't parse is logged.
void AppManager::SetPingShenInfo(std::string_view info) {
    const auto pieces = Engine::Split(info, '_');
    if (pieces.size() < 2) return;
    const auto version = Engine::TryParse<int>(pieces[0]);
    const auto isOn = Engine::TryParse<bool>(pieces[1]);
    if (!version || !isOn) {
        Logger::LogErrorFormat("评审开关格式错误：{0}", Engine::EscapeControls(info));
        return;
    }
    // Both values are assigned only after both have parsed, so bad input leaves the earlier pair
    // intact.
    pingShenVersion = *version;
    isPingShen = *isOn;
}

std::string AppManager::appWebsite() { return Platform::Deployment::Text("appWebsite"); }

std::string AppManager::GetInvitationCode(std::string_view format, std::string_view code) {
    // The order of the arguments is fixed, website, prefix, code, and the format's placeholders
    // must match it.
    return Engine::Format(format, appWebsite(), GetCodePrefix(), code);
}

// Errors stop here, so a failed clipboard read can't keep OnAppPause from saving and sending its
// event.
void AppManager::VXGetTextFromClipboard() {
    try {
        ParseInvitationCode_Android();
    } catch (const std::exception& error) {
        Logger::LogErrorFormat("剪贴板出错 {0}", Engine::EscapeControls(error.what()));
    }
}

void AppManager::ParseInvitationCode_Android() {
    std::string text = SDKManager::Instance().VXGetTextFromClipboard();
    // An empty clipboard keeps the text read earlier.
    if (text.empty()) return;
    ClipboardText = std::move(text);
    // Logs the member, because text has been moved from by now.
    Logger::Log("【邀请码】:" + Engine::EscapeControls(ClipboardText));
}
