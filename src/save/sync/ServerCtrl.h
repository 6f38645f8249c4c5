// Keeps the local save and the account's cloud record in step: login, the check of which record is newer, uploads and
// account switches. Only a record in the state `normal` is ever uploaded. Replies queue a state, and one state is
// handled in each frame. Main thread only.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "framework/core/Args.h"
#include "framework/core/Singleton.h"
#include "save/server/ServerData.h"
#include "save/server/ServerManager.h"
#include "save/sync/LoginData.h"
#include "save/sync/ServerTasks.h"

enum class ERecordState {
    normal = 1,          // The account's current record.
    unknowOrOthers = 2,  // The server could not be asked, or a switch is under way.
    dirty = 3,           // Fresh, or in conflict with the server's.
};
NAME_ENUM(ERecordState, normal, unknowOrOthers, dirty)

class ServerCtrl : public Corvane::Singleton<ServerCtrl> {
public:
    using Result = ServerManager::Result;

    // Each with the arguments that it is queued with.
    enum class ServerState {
        None,
        LoginSuccess,  // LoginData
        LoginFail,
        SwitchSDKSuccess,  // The old account's id, LoginData
        SwitchGameSuccess,
        SwitchNewEmptyAccount,  // The new account's id, LoginData
        SwitchHaveDataAccount,  // Server::RecordData, LoginData, the time of its base record
        DoSwitchGameAccount,    // LoginData
        RecordConflict,
        RecordSelect,  // Server::RecordData
        HaveLocalRecord,
        LocalRecordNew,
        NoServerRecord,
        ServerBaseRecordFail,  // The new account's id, LoginData
        ServerFullRecordFail,  // The new account's id, LoginData
        ServerRecordBroken,
        InitUid,  // Success, the reply, Result
        Done,
    };

    static inline const std::string& ServerLog = Server::ServerLog;

    // Puts a conflict to the player, whose answer is ForceRecordUpdate or KeepLocalRecord.
    Engine::Action OnRecordConflictAction;
    bool backgroundRecordTask = false;  // A retry is running, which shows no waiting screen.
    bool testMenuRecord = false;        // Set with a conflict, cleared when it is settled.
    bool battleGuide = true;
    bool serverAnnounceFlag = false;
    std::string announceText;

    // Every frame, with its time in milliseconds.
    void DoUpdate(float unscaledDeltaTime, float deltaTime);

    // Logs in silently and then checks the record. After an account switch it only checks.
    void RunLogin();
    // Checks which record is newer.
    void RunService();
    // Uploads the save file. `result` is only called when something was sent.
    void SaveRecord(const std::string& openId, bool resetAutoTime, Result result = nullptr);
    // Has the server assign a user id, once for each account; `initCallback` runs when there is one.
    void RunInitUid(Engine::Action initCallback);

    bool HaveConflictRecord() const { return needRecordUpdate; }
    // Fetches the server's record and reloads the game with it.
    void ForceRecordUpdate();
    // Lets the local record overwrite the server's with the next upload.
    void KeepLocalRecord();
    void ResumeNewHand() { testMenuRecord = false; }
    // Forgets what belonged to the account, ahead of a reload.
    void ClearOldData();

    void SetLocalRecordState(ERecordState state);
    bool IsLocalRecordNormal() const;
    bool IsLocalRecordDirty() const;
    bool HaveLocalRecord() const;
    std::string GetOldRecordOpenId() const;
    std::string GetLocalOpenId() const;
    // The time of the last upload, or of the last save when there was none.
    std::string GetLastUploadRecordTime() const;
    bool IsOnLine() const;

    void SetAnnounce(std::string text);
    void ClearAnnounce();
    // No announcement is shown at present.
    bool TryShowAnnounce(std::string& text) const;

    void AddServerState(ServerState state, Corvane::Args args = {});
    void ClearStateQueue() { m_StateDataQueue.clear(); }

    void AddTask(std::shared_ptr<IServerTask> task);
    const std::vector<std::shared_ptr<IServerTask>>& GetTaskList() const { return taskList; }
    template <class Task>
    std::shared_ptr<Task> FindTask() const {
        for (const auto& task : taskList) {
            if (auto found = std::dynamic_pointer_cast<Task>(task)) return found;
        }
        return nullptr;
    }
    void AutoGetPingShenInfo();

    void ModifyPlayer(const Result&) {}
    void ClearRemainTask() {}

private:
    struct ServerStateData {
        ServerState state;
        Corvane::Args args;
    };

    void UploadWhenDue(float deltaTime);
    void UpdateTasks(float deltaTime);
    template <class Task>
    void StartRetrying(std::string_view logLine);
    template <class Task>
    void StopRetrying(std::string_view logLine);

    void Handle(const ServerStateData& queued);
    void OnSilentLogin(bool ok, const std::optional<LoginData>& data, const Corvane::Args& extra);
    void OnLoginSuccess(const LoginData& data);
    void OnRecordConflict();
    void OnRecordSelect(const Server::RecordData& record);
    void SettleConflict();
    void MarkRecordUnknown();

    // Wraps the handler of a record fetch: it gets the reader, or null when the fetch must be tried again.
    template <class Reader>
    Result Fetched(std::function<void(const Reader*)> handler);
    void OnBaseRecord(const Server::RecordBaseData* record);
    ServerState CompareWith(const Server::RecordBaseData& record);
    void OnRecordUpdate(const Server::RecordData* record);

    void OnSwitchSDKSuccess(const std::string& oldOpenId, const LoginData& data);
    void BeginSwitch(const LoginData& data);
    void DoSwitchAccount(const LoginData& data);
    void FetchSwitchRecord(const LoginData& data, double baseStamp);

    void InitUid(Result result);
    void OnUidReply(bool success, const std::string& reply, const Result& result);
    void InitData();

    bool serviceWaiting = false;  // A record check is in flight.
    std::optional<Server::RecordBaseData> baseRecordData;
    bool needRecordUpdate = false;  // A conflict is pending.
    bool initUid = false;

    float uploadSaveTime = 0;
    float nextUploadTime = 600'000;

    std::deque<ServerStateData> m_StateDataQueue;
    std::vector<std::shared_ptr<IServerTask>> taskList;
};
