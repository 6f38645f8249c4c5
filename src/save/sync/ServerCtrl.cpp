/*
 * Keeps the local save and the account's cloud record in step. Logins, record verdicts and
 * switches become queued states, which DoUpdate handles one per call after the upload timer and
 * the tasks. A login leads to RunService, which fetches the base record, and CompareWith decides
 * whether the local save is the newest or the player must choose. The stored record state gates
 * uploads: SaveRecord sends nothing unless it is normal. A switch asks for the new account's
 * record first and drops the local save once the reply is conclusive.
 */
#include "save/sync/ServerCtrl.h"

#include <algorithm>
#include <cmath>

#include "app/AppManager.h"
#include "config/language/LanguageManager.h"
#include "config/tables/Tables.h"
#include "engine/Application.h"
#include "engine/base/Strings.h"
#include "engine/base/TypeName.h"
#include "framework/events/EventManager.h"
#include "framework/logging/Logger.h"
#include "framework/states/StateManager.h"
#include "framework/time/TimeUtil.h"
#include "platform/Device.h"
#include "platform/Preferences.h"
#include "save/record/PlayeData.h"
#include "save/record/RecordDataTools.h"
#include "save/record/SaveGameController.h"
#include "save/sync/Login.h"
#include "save/sync/LoginCtrl.h"
#include "sdk/antiaddiction/AntiAddiction.h"
#include "ui/messages/MessageManager.h"

namespace Preferences = Platform::Preferences;
using Server::RecordBaseData;
using Server::RecordData;
using Server::ServerTaskState;

namespace {

std::string StoredRecordState() {
    // With nothing stored this reads as dirty, since the default is the very value that
    // SetLocalRecordState writes for dirty. A new device therefore can't upload before its record
    // has been checked.
    return Preferences::GetString(SaveRepository::dirtyRecord, SaveRepository::dirtyRecordDefaultValue);
}

// The record time now, or `floor` rounded up while this device's clock has not reached it. Another device's clock
// may run ahead of this one's, and a stamp below one that came from the cloud would make that device's older record
// look the newer there.
std::string RecordTimeFrom(double floor) {
    const std::string now = PlayeData::RecordTimeText();
    // With a clock of 1000, a floor of 900 gives 1000 and a floor of 1200.4 gives 1201.
    return Engine::Parse<double>(now) >= floor ? now : Engine::ToText(std::ceil(floor), "F0");
}

// After the cloud's record has been taken: it is as new as the cloud's, so that the next check does not offer it again.
void StampTakenRecord(const RecordData& record, double baseStamp) {
    // The base and the full record come from separate requests and their times may differ, so the
    // later one is the floor. With a base of 1500, a full record of 1480 and a clock of 1490, the
    // stamp is 1500, which CompareWith accepts as up to date.
    Preferences::SetString(SaveRepository::lastUploadRecordTime,
                           RecordTimeFrom(std::max(record.GetUpdateTime(), baseStamp)));
}

std::string DateText(double recordTime) {
    return Corvane::TimeUtil::ConvertLocalDateTime(recordTime).ToString("yy/MM/dd-HH:mm:ss");
}

void OfferNewerClient(const Server::SaveRecordData& reply) {
    const auto row = CSVServerCode::GetServerCode(reply.code);
    // A code without a table row has no message to show, so no box opens.
    if (!row) return;
    const auto update = [] {
        ServerManager::Instance().CheckUpdateVersionWithCallback(
            [](const std::string& url) { Platform::Device::OpenUrl(url); });
    };
    MessageManager::Instance().AddTwiceConfirmBox(Engine::Format(row->msg(), reply.GetNewestVersion()), update,
                                                  LanguageHelper::GetText("更新"), nullptr,
                                                  LanguageHelper::GetText("取消"), "上传存档", false);
}

}  // namespace

void ServerCtrl::DoUpdate(float unscaledDeltaTime, float deltaTime) {
    UploadWhenDue(deltaTime);
    UpdateTasks(unscaledDeltaTime);
    if (m_StateDataQueue.empty()) return;
    // Taken off the queue before it is handled, since handlers may append further states. Those
    // wait for a later call: three queued states need three calls.
    const ServerStateData next = std::move(m_StateDataQueue.front());
    m_StateDataQueue.pop_front();
    Handle(next);
}

void ServerCtrl::AddServerState(ServerState state, Corvane::Args args) {
    m_StateDataQueue.push_back({state, std::move(args)});
}

void ServerCtrl::Handle(const ServerStateData& queued) {
    // Arguments are read by position and type, so each AddServerState call must match its case
    // here. SwitchHaveDataAccount, for one, expects the record, the login data and the base stamp
    // in that order.
    const Corvane::Args& args = queued.args;
    LoginCtrl& login = LoginCtrl::Instance();
    switch (queued.state) {
        using enum ServerState;
        case LoginSuccess: OnLoginSuccess(args.Get<LoginData>(0)); break;
        case LoginFail: StartRetrying<AutoLoginTask>("{0}启动自动登录任务"); break;
        case InitUid: OnUidReply(args.Get<bool>(0), args.Get<std::string>(1), args.Get<Result>(2)); break;

        case RecordConflict: OnRecordConflict(); break;
        case RecordSelect: OnRecordSelect(args.Get<RecordData>(0)); break;
        // The check found nothing newer in the cloud, so uploads may go ahead.
        case LocalRecordNew: SetLocalRecordState(ERecordState::normal); break;
        case ServerRecordBroken:
            Logger::LogFormat("{0} 服务器存档已损坏,将本地存档设置为最新存档", ServerLog);
            SettleConflict();
            break;

        case SwitchSDKSuccess: OnSwitchSDKSuccess(args.Get<std::string>(0), args.Get<LoginData>(1)); break;
        case DoSwitchGameAccount: BeginSwitch(args.Get<LoginData>(0)); break;
        case SwitchGameSuccess: RunService(); break;
        case SwitchNewEmptyAccount:
            // Set before the call below, which enters the new account only when switch data is
            // present.
            login.SetSwitchLoginData(args.TryGet<LoginData>(1));
            login.DoClearDataAndLoad(args.Get<std::string>(0));
            break;
        case SwitchHaveDataAccount:
            Logger::LogFormat("{0} 新账号有存档，删除本地存档,并保存新存档", ServerLog);
            login.SetSwitchLoginData(args.Get<LoginData>(1));
            login.DoSwitchAccount(args.Get<RecordData>(0).GetRecord());
            // DoSwitchAccount returns nothing, but it sets the state to normal once the record is
            // saved, so the state tells whether a stamp is due.
            if (IsLocalRecordNormal()) StampTakenRecord(args.Get<RecordData>(0), args.Get<double>(2));
            break;
        // The old account's upload has probably failed too, so its save must stay.
        case ServerBaseRecordFail:
        case ServerFullRecordFail: Logger::LogFormat("{0} 放弃切换账号，保留本地存档", ServerLog); break;

        case None:
        case HaveLocalRecord:
        case NoServerRecord:
        case Done: break;
    }
}

// ---- Tasks

void ServerCtrl::AddTask(std::shared_ptr<IServerTask> task) {
    // Through this reference typeid names the concrete task class, not the interface.
    const IServerTask& added = *task;
    Logger::LogFormat("增加任务 {0} {1}", added.TaskName(), Engine::TypeName(typeid(added)));
    taskList.push_back(std::move(task));
}

void ServerCtrl::AutoGetPingShenInfo() {
    if (!FindTask<AutoGetPingShenInfoTask>()) AddTask(std::make_shared<AutoGetPingShenInfoTask>());
}

// Moves each task on by its state. A new task is started and gets its first TaskDoing in the same
// pass; a finished one gets TaskDone and leaves the list after the loop.
void ServerCtrl::UpdateTasks(float deltaTime) {
    std::vector<std::shared_ptr<IServerTask>> finished;
    // By index and by value, since a task may change the list.
    for (std::size_t i = 0; i < taskList.size(); ++i) {
        const auto task = taskList[i];
        switch (task->GetState()) {
            case ServerTaskState::None:
                Logger::LogFormat("{0} {1}开始", ServerLog, task->TaskName());
                task->TaskStart();
                [[fallthrough]];
            case ServerTaskState::Doing: task->TaskDoing(deltaTime); break;
            case ServerTaskState::Done:
                Logger::LogFormat("{0} {1}完成", ServerLog, task->TaskName());
                task->TaskDone();
                // Only noted here: erasing inside the loop would shift the next task into this
                // index, and the pass would skip it.
                finished.push_back(task);
                break;
            case ServerTaskState::Start: break;
        }
    }
    for (const auto& task : finished) std::erase(taskList, task);
    if (!finished.empty()) Logger::Log(ServerLog + " 自动移除已完成任务");
}

template <class Task>
void ServerCtrl::StartRetrying(std::string_view logLine) {
    // One task per type is enough, so repeated failures don't pile up retries.
    if (FindTask<Task>()) return;
    Logger::LogFormat(logLine, ServerLog);
    AddTask(std::make_shared<Task>());
}

template <class Task>
void ServerCtrl::StopRetrying(std::string_view logLine) {
    Logger::LogFormat(logLine, ServerLog);
    // The loop ends when no task of this type is left. The local pointer keeps the task alive
    // while it is taken off the list, and TaskDone runs first, as it does for tasks that finish by
    // themselves.
    while (const std::shared_ptr<IServerTask> task = FindTask<Task>()) {
        task->TaskDone();
        std::erase(taskList, task);
    }
}

// ---- The local record's state

void ServerCtrl::SetLocalRecordState(ERecordState state) {
    Logger::LogFormat("{0}本地存档状态:{1}", ServerLog, state);
    const auto store = [](const char* value) { Preferences::SetString(SaveRepository::dirtyRecord, value); };
    switch (state) {
        case ERecordState::normal: store(SaveRepository::normalRecordValue); break;
        case ERecordState::unknowOrOthers: store(SaveRepository::unknowRecordValue); break;
        case ERecordState::dirty: store(SaveRepository::dirtyRecordDefaultValue); break;
    }
}

// A dirty record stays dirty: were that forgotten, a later check could take it for the newest.
void ServerCtrl::MarkRecordUnknown() {
    if (!IsLocalRecordDirty()) SetLocalRecordState(ERecordState::unknowOrOthers);
}

// An unknown record is neither normal nor dirty. It blocks uploads as a dirty one does, but
// CompareWith may still find it the newest without asking the player.
bool ServerCtrl::IsLocalRecordNormal() const {
    const std::string state = StoredRecordState();
    const bool isNormal = state == SaveRepository::normalRecordValue;
    Logger::LogFormat("本地存档是否为正常  string = {0}  正常={1}", state, isNormal);
    return isNormal;
}

bool ServerCtrl::IsLocalRecordDirty() const {
    const std::string state = StoredRecordState();
    const bool isDirty = state == SaveRepository::dirtyRecordDefaultValue;
    Logger::LogFormat("本地存档是否为脏  string = {0}  脏={1}", state, isDirty);
    return isDirty;
}

bool ServerCtrl::HaveLocalRecord() const { return SaveGameController::Instance().HaveGameRecord(); }

std::string ServerCtrl::GetOldRecordOpenId() const { return LoginCtrl::Instance().oldOpenId; }

std::string ServerCtrl::GetLocalOpenId() const { return PlayeData::Instance().OpenId(); }

// The upload stamp wins whenever it exists, even over a later local save: uploaded at 1000 and
// saved at 1300 gives 1000. Playing on after an upload thus doesn't make the save look newer than
// another device's record.
std::string ServerCtrl::GetLastUploadRecordTime() const {
    const bool hasUploaded = Preferences::HasKey(SaveRepository::lastUploadRecordTime);
    const std::string saved = Preferences::GetString(SaveRepository::localRecordUpdateTime, "0");
    const std::string uploaded = Preferences::GetString(SaveRepository::lastUploadRecordTime);
    Logger::LogFormat("{0} {1} {2}", hasUploaded, saved, uploaded);
    return hasUploaded ? uploaded : saved;
}

bool ServerCtrl::IsOnLine() const {
    // Says only that a network is reachable. A server that doesn't answer shows up later, as a
    // null record in the handlers that Fetched wraps.
    return Platform::Device::Reachability() != Platform::NetworkReachability::NotReachable;
}

// ---- Login

void ServerCtrl::RunLogin() {
    // After a switch the new account is already in loginData, so a silent login is not needed.
    // SwitchAccountFinish lowers the flag, and the next RunLogin takes the normal path again.
    if (LoginCtrl::Instance().SwitchAccount) {
        Logger::Log("切换账号不需要再次静默登录");
        Logger::Log(Engine::Format("游客状态 {0}", Login::Instance().GetIsVisitorAccount()));
        LoginCtrl::Instance().SwitchAccountFinish();
        AddServerState(ServerState::SwitchGameSuccess);
        return;
    }
    if (IsOnLine()) {
        Login::Instance().OnSlientLogin([this](bool ok, const std::optional<LoginData>& data,
                                               const Corvane::Args& extra) { OnSilentLogin(ok, data, extra); });
    } else {
        Logger::Log("由于离线所以设置为未知存档");
        MarkRecordUnknown();
    }
    AntiAddiction::Instance().StartLoginTime_local = Corvane::TimeUtil::timestemp();
}

void ServerCtrl::OnSilentLogin(bool ok, const std::optional<LoginData>& data, const Corvane::Args& extra) {
    // Success without account data counts as a failure, so it also leads to LoginFail and the
    // retry task.
    Login::Instance().loginSuccess = ok && data;
    if (ok && data) {
        Logger::Log("slient login success " + Engine::EscapeControls(data->openID));
        Logger::Log(Engine::Format("游客状态 {0}", Login::Instance().GetIsVisitorAccount()));
        AntiAddiction::Instance().IsRealNameVerified = data->isRealName;
        AddServerState(ServerState::LoginSuccess, {*data});
        return;
    }
    Logger::Log(Engine::Format("slient login false {0}", extra.TryGet<int>(0).value_or(0)));
    AddServerState(ServerState::LoginFail);
}

void ServerCtrl::OnLoginSuccess(const LoginData& data) {
    // Until the check has answered, another account's save must not go up under this account's id.
    if (data.openID != GetLocalOpenId()) SetLocalRecordState(ERecordState::dirty);
    // Comes after the comparison above, which needs the id from before this login, and before
    // RunService, which asks for the record of the id set here.
    LoginCtrl::Instance().SetLoginData(data);
    StopRetrying<AutoLoginTask>("{0}去除自动登录任务");
    RunService();
}

// ---- The record check

template <class Reader>
ServerCtrl::Result ServerCtrl::Fetched(std::function<void(const Reader*)> handler) {
    // Wraps a record handler for use as a request callback. The success flag is ignored, and the
    // parsed reply decides. The handler gets null when the reply settles nothing, which differs
    // from a record whose HaveData is false: that is a firm answer that no record exists. An
    // inconclusive reply also blocks uploads and starts the retry task.
    return [this, handler](bool, const std::string& reply) {
        const Reader record(reply);
        if (record.isConclusive) {
            StopRetrying<AutoGetRecordTask>("{0}去除自动获取存档任务");
        } else {
            MarkRecordUnknown();
            StartRetrying<AutoGetRecordTask>("{0}启动自动获取存档任务");
        }
        // The pointer refers to a local object, so a handler that needs the record later must copy
        // it.
        handler(record.isConclusive ? &record : nullptr);
    };
}

void ServerCtrl::RunService() {
    if (!IsOnLine()) {
        Logger::Log(ServerLog + "进入离线模式,设置存档为未知");
        MarkRecordUnknown();
        return;
    }
    // Without an account, "no record" would say nothing about the record that an upload then overwrites.
    const auto openId = LoginCtrl::Instance().LoginOpenId();
    // The id is tested first, so that a call without an account doesn't raise the flag. Once
    // raised, it turns further calls away until a reply or InitData lowers it.
    if (!openId || std::exchange(serviceWaiting, true)) return;
    Logger::Log(ServerLog + "服务器连接中。。。");
    ServerManager::Instance().GetBaseGameRecord(*openId,
                                                Fetched<RecordBaseData>([this, openId](const RecordBaseData* record) {
                                                    if (openId == LoginCtrl::Instance().LoginOpenId())
                                                        return OnBaseRecord(record);
                                                    // Another account has logged in meanwhile, and this answer is not
                                                    // about its record.
                                                    serviceWaiting = false;
                                                    // Works only because the flag is already down;
                                                    // otherwise the call would return at its guard.
                                                    RunService();
                                                }));
}

void ServerCtrl::OnBaseRecord(const RecordBaseData* record) {
    serviceWaiting = false;
    needRecordUpdate = false;
    // Dropped before the reply is examined, so that after a failed fetch neither ForceRecordUpdate
    // nor the stamp in SaveRecord relies on an outdated record.
    baseRecordData.reset();
    if (!record) {
        Logger::Log(ServerLog + "服务器获取存档失败，进入离线模式");
        return;
    }
    Logger::Log(ServerLog + "检查服务器基础存档。。。");
    baseRecordData = *record;
    AddServerState(CompareWith(*record));
}

// The tests run from the firmest reason to the weakest. When the cloud has a record, the local
// save passes as newest only if it exists, isn't dirty, belongs to the same account and carries a
// stamp no older than the cloud's.
ServerCtrl::ServerState ServerCtrl::CompareWith(const RecordBaseData& record) {
    const auto verdict = [](ServerState state, const char* message) {
        Logger::Log(ServerLog + message);
        return state;
    };
    // With no cloud record there is nothing to overwrite, so this holds even for a dirty save.
    if (!record.HaveData()) return verdict(ServerState::LocalRecordNew, "没有服务器存档");

    Logger::Log(ServerLog + "服务器已有存档,初始化中。。。");
    Logger::LogFormat("{2}服务器存档 openId = {0} 更新时间为 {1}", Engine::EscapeControls(record.GetOpenId()),
                      DateText(record.GetUpdateTime()), ServerLog);
    if (!HaveLocalRecord() || IsLocalRecordDirty()) {
        return verdict(ServerState::RecordConflict, "没有本地存档,或者有脏存档,选择存档");
    }

    // This is the owner from before the login; the current login's id would hide that the save
    // belongs to someone else.
    const std::string owner = GetOldRecordOpenId();
    // A stamp that can't be read counts as 0, so a cloud record with a later time leads to a
    // conflict.
    const double localTime = Engine::TryParse<double>(GetLastUploadRecordTime()).value_or(0);
    Logger::Log(ServerLog + "本地已有存档,校验中。。。");
    Logger::LogFormat("{0} 本地拥有存档 openid= {1} 最后更新时间为{2} ", ServerLog, Engine::EscapeControls(owner),
                      DateText(localTime));
    if (owner == SaveRepository::openIdDefaultValue) {
        return verdict(ServerState::RecordConflict, " 本地存档为离线存档, 选择应用哪份存档");
    }
    if (owner != record.GetOpenId()) {
        return verdict(ServerState::RecordConflict, "  本地存档为另一账号存档，提示是否替换现账号存档");
    }
    // Equal stamps pass, because an upload or a taken record leaves both sides with the same time.
    // Local 1500 against cloud 1500 is the newest, 1499 against 1500 is a conflict.
    if (localTime < record.GetUpdateTime()) return verdict(ServerState::RecordConflict, "存档冲突");
    return verdict(ServerState::LocalRecordNew, "本地存档为最新,不需要更新存档");
}

// ---- Conflicts

void ServerCtrl::OnRecordConflict() {
    needRecordUpdate = true;
    testMenuRecord = true;
    battleGuide = false;
    // Stops uploads until the player has chosen. The mark is stored, so quitting in the middle of
    // the choice leads to the conflict again at the next check that finds a cloud record.
    SetLocalRecordState(ERecordState::dirty);
    Logger::LogFormat("{0} 是否需要存档冲突弹窗 {1}", ServerLog, needRecordUpdate);
    if (OnRecordConflictAction) OnRecordConflictAction();
}

void ServerCtrl::KeepLocalRecord() {
    // The save is written before the state turns normal, because from then on an upload may read
    // the file.
    LoginCtrl::Instance().DoSelectLocalRecord();
    SettleConflict();
}

// Shared by the three ways out of a conflict: the local save kept, the cloud record taken, or the
// cloud record found broken. It writes no save, so the right one must already be in place.
void ServerCtrl::SettleConflict() {
    needRecordUpdate = false;
    SetLocalRecordState(ERecordState::normal);
    testMenuRecord = false;
}

void ServerCtrl::ForceRecordUpdate() {
    // The id comes from the last base record, so without a completed check there is nothing to
    // request.
    if (!baseRecordData) return;
    ServerManager::Instance().GetGameRecord(baseRecordData->GetOpenId(), !backgroundRecordTask,
                                            Fetched<RecordData>(std::bind_front(&ServerCtrl::OnRecordUpdate, this)));
}

// A null record leaves the conflict open and the save dirty. A conclusive reply without data
// contradicts the base record, which promised some, so the cloud record counts as broken and the
// local save is kept.
void ServerCtrl::OnRecordUpdate(const RecordData* record) {
    if (!record) {
        Logger::Log(ServerLog + "获取服务器完整存档失败。。。");
        testMenuRecord = false;
    } else if (record->HaveData()) {
        AddServerState(ServerState::RecordSelect, {*record});
    } else {
        AddServerState(ServerState::ServerRecordBroken);
    }
}

void ServerCtrl::OnRecordSelect(const RecordData& record) {
    Logger::Log(ServerLog + "获取服务器完整存档成功。。。");
    // The record that the player has just turned down must not become the normal one.
    if (!SaveGameController::Instance().SaveGameWithData(record.GetRecord())) return;
    // Runs only once the new record is on the device; a failed save returns above with the
    // conflict still open.
    ClearOldData();
    SettleConflict();
    Logger::Log(ServerLog + "选择服务器存档,返回loading界面");
    Corvane::EventManager::Instance().NotifyEvent(EventDefine::OnResetLoading);
    AppManager::Instance->ResetLoading();
    // Without a base record the 0 has no effect, and the record's own time is the floor.
    StampTakenRecord(record, baseRecordData ? baseRecordData->GetUpdateTime() : 0);
}

void ServerCtrl::ClearOldData() {
    Corvane::StateManager::Instance().ClearState();
    // With the uid at 0, InitUid asks the server again instead of reusing the old account's.
    PlayeData::Instance().SaveUid(0, "");
    battleGuide = true;
    ClearAnnounce();
    InitData();
}

// Lowers the guards of the silent login, the record check and the uid request. After a reload each
// must run again, and a raised guard would turn it away.
void ServerCtrl::InitData() {
    Login::Instance().Init();
    serviceWaiting = false;
    initUid = false;
}

// ---- Uploads

void ServerCtrl::UploadWhenDue(float deltaTime) {
    using Corvane::StateManager;
    uploadSaveTime += deltaTime;
    if (uploadSaveTime < nextUploadTime) return;
    // Tested before the timer is reset, so time goes on adding up outside the main state. With an
    // interval of 60, a timer at 75 uploads on the first call back in the main state.
    if (StateManager::Instance().GetStateType() != StateManager::StateDefine::MAIN_STATE) return;
    // Reset even if the save turns out not to be normal; the next try then comes a full interval
    // later.
    uploadSaveTime = 0;
    if (!IsLocalRecordNormal()) return;
    Logger::Log(ServerLog + " 自动上传存档");
    SaveRecord(GetLocalOpenId(), true);
}

// The result callback runs only when a reply arrives. The early returns, for a save that isn't
// normal, a default id or an unreadable file, don't call it.
void ServerCtrl::SaveRecord(const std::string& openId, bool resetAutoTime, Result result) {
    if (!IsLocalRecordNormal()) {
        Logger::LogFormat("{0}不是正常存档不能上传到服务器", ServerLog);
        return;
    }
    if (openId == SaveRepository::openIdDefaultValue) {
        Logger::LogFormat("{0} openId 错误 无法上传存档{1}", ServerLog, Engine::EscapeControls(openId));
        return;
    }
    if (resetAutoTime) uploadSaveTime = 0;
    // Stamped ahead of the request, so that an upload whose reply is lost does not come back as a conflict; and past
    // the stamps that this device has written or seen in the account's record, which may be another device's upload.
    double seen = Engine::TryParse<double>(Preferences::GetString(SaveRepository::lastUploadRecordTime)).value_or(0);
    // The base record may belong to another account, whose time says nothing about this one.
    if (baseRecordData && baseRecordData->GetOpenId() == openId) seen = std::max(seen, baseRecordData->GetUpdateTime());
    // One whole step past the latest stamp seen: for 1250.5 the floor is 1251, so a clock of 1000
    // gives 1251 and a clock of 1300 gives 1300.
    const std::string now = RecordTimeFrom(std::floor(seen) + 1);
    Preferences::SetString(SaveRepository::lastUploadRecordTime, now);

    const auto data = RecordDataTools::ReadFromSaveFile(Engine::Application::persistentDataDir /
                                                        SaveGameController::Instance().GetGameFilePath());
    if (!data) return;
    ServerManager::Instance().SaveRecord(*data, openId, now, [now, result](bool success, const std::string& text) {
        // The code inside the reply decides what the player is told; the success flag goes only to
        // the log and the caller.
        const Server::SaveRecordData reply(text);
        if (reply.code == Server::Code::ClientTooOld) {
            OfferNewerClient(reply);
        } else if (reply.code != Server::Code::Success) {
            ServerManager::ShowCodeTip(reply.code);
        }
        Logger::LogFormat("{0} 上传存档时间= {1}  成功：{2} result {3}", ServerLog, now, success,
                          ServerManager::Redacted(eServerCmdId::saveGameRecord, text));
        if (result) result(success, text);
    });
}

// ---- Switching accounts

void ServerCtrl::OnSwitchSDKSuccess(const std::string& oldOpenId, const LoginData& data) {
    // Going on would drop the local save for the account that is being left.
    if (oldOpenId == data.openID) {
        const std::string refusal = "切换账号失败,不能切换到原来的账号";
        Logger::Log(refusal);
        MessageManager::Instance().AddTips(refusal);
        return;
    }
    Logger::LogFormat("{0} 切换到账号{1}真成功", ServerLog, Engine::EscapeControls(data.openID));
    AddServerState(ServerState::DoSwitchGameAccount, {data});
}

void ServerCtrl::BeginSwitch(const LoginData& data) {
    if (IsLocalRecordNormal()) {
        Logger::LogFormat("{0} 保存本地存档并上传 ", ServerLog);
        // Saved first, so that the upload below reads the latest progress from the file.
        SaveGameController::Instance().SaveGame(true);
        SaveRecord(GetLocalOpenId(), true);
    }
    // Must follow the upload, since SaveRecord refuses a save that isn't normal. From here on the
    // automatic upload is held back while the switch is pending.
    MarkRecordUnknown();
    DoSwitchAccount(data);
}

void ServerCtrl::DoSwitchAccount(const LoginData& data) {
    // The login data is captured by value, as the reply arrives after this function has returned.
    // None of the outcomes touches the local save here: they queue a state or fetch the full
    // record.
    const auto onBaseRecord = [this, data](const RecordBaseData* record) {
        if (!record) {
            Logger::LogFormat("{0} 无法从服务器获取基础新存档", ServerLog);
            AddServerState(ServerState::ServerBaseRecordFail, {data.openID, data});
        } else if (record->HaveData()) {
            FetchSwitchRecord(data, record->GetUpdateTime());
        } else {
            Logger::LogFormat("{0} 新账号服务器没有基础存档，删除本地存档", ServerLog);
            AddServerState(ServerState::SwitchNewEmptyAccount, {data.openID, data});
        }
    };
    ServerManager::Instance().GetBaseGameRecord(data.openID, Fetched<RecordBaseData>(onBaseRecord), true,
                                                LanguageHelper::GetText("切换账号中，请稍等"));
}

// The base stamp travels with the request because a switch doesn't fill baseRecordData. It ends up
// as a floor in StampTakenRecord.
void ServerCtrl::FetchSwitchRecord(const LoginData& data, double baseStamp) {
    const auto onRecord = [this, data, baseStamp](const RecordData* record) {
        if (!record) {
            Logger::LogFormat("{0} 无法从服务器获取完整新存档", ServerLog);
            AddServerState(ServerState::ServerFullRecordFail, {data.openID, data});
        } else if (record->HaveData()) {
            AddServerState(ServerState::SwitchHaveDataAccount, {*record, data, baseStamp});
        } else {
            Logger::LogFormat("{0} 新账号没有完整存档（存档已损坏），删除本地存档", ServerLog);
            // A broken cloud record is treated like an account without one, so the player starts
            // afresh there.
            AddServerState(ServerState::SwitchNewEmptyAccount, {data.openID, data});
        }
    };
    ServerManager::Instance().GetGameRecord(data.openID, !backgroundRecordTask, Fetched<RecordData>(onRecord));
}

// ---- The user id

void ServerCtrl::RunInitUid(Engine::Action initCallback) {
    // The caller's action runs only when a uid is available; a failure is just logged.
    InitUid([initCallback](bool success, const std::string&) {
        Logger::Log("检查uid");
        if (!success) {
            Logger::Log("uid初始化失败");
            return;
        }
        if (initCallback) initCallback();
        Logger::LogFormat("uid初始化成功 {0}", PlayeData::Instance().Uid);
    });
}

void ServerCtrl::InitUid(Result result) {
    constexpr int DefaultAvatar = 1;
    constexpr int DefaultAvatarBackground = 101;

    // While the flag is up, further calls return without running their callback. InitData lowers
    // it.
    if (std::exchange(initUid, true)) return;
    const PlayeData& player = PlayeData::Instance();
    if (player.Uid > 0) {
        Logger::LogFormat("{0}已有uid {1}", ServerLog, player.Uid);
        // A known uid is answered at once, before this function returns, with no request and an
        // empty reply.
        result(true, "");
        return;
    }
    ServerManager::Instance().ModefyPlayerInfo(DefaultAvatar, DefaultAvatarBackground, player.PlayerName, 0,
                                               [this, result](bool success, const std::string& reply) {
                                                   // The callback travels in the queue with the reply,
                                                   // so OnUidReply runs from DoUpdate.
                                                   AddServerState(ServerState::InitUid, {success, reply, result});
                                               });
}

void ServerCtrl::OnUidReply(bool success, const std::string& reply, const Result& result) {
    Logger::LogFormat("{0}从服务器请求uid", ServerLog);
    const Server::ModifyPlayerData player(reply);
    // A successful request is not enough: the reply must also hold player data, or the caller is
    // told false and the stored uid stays as it is.
    const bool assigned = success && player.HaveData();
    if (assigned) {
        PlayeData::Instance().SaveUid(player.GetUid(), player.GetPassCode());
        Logger::LogFormat("{0}从服务器获得uid {1}", ServerLog, player.GetUid());
    }
    if (result) result(assigned, reply);
}

// ---- The announcement

void ServerCtrl::SetAnnounce(std::string text) {
    announceText = std::move(text);
    // Text and flag are set together here and reset together in ClearAnnounce.
    serverAnnounceFlag = true;
}

void ServerCtrl::ClearAnnounce() {
    announceText.clear();
    serverAnnounceFlag = false;
}

bool ServerCtrl::TryShowAnnounce(std::string& text) const {
    text.clear();
    return false;
}
