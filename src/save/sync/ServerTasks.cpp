/*
 * Turns frame times into periodic work: TaskDoing adds them up, and a period that has run out
 * calls OnPeriod, which goes back into ServerCtrl or asks ServerManager. TaskDone only marks a
 * task as finished; no task here takes itself off a list.
 */
#include "save/sync/ServerTasks.h"

#include "app/AppManager.h"
#include "framework/logging/Logger.h"
#include "save/server/ServerData.h"
#include "save/server/ServerManager.h"
#include "save/sync/ServerCtrl.h"

namespace {

constexpr float RetryPeriod = 300'000;

}  // namespace

void PeriodicTask::TaskDoing(float deltaTime) {
    elapsed += deltaTime;
    if (!IsDue()) return;
    // Set to zero, not reduced by the period, so one long frame acts once: 700,000 ms against a
    // period of 300,000 gives a single OnPeriod.
    elapsed = 0;
    OnPeriod();
}

AutoLoginTask::AutoLoginTask() : PeriodicTask("自动登录任务", RetryPeriod) {}

void AutoLoginTask::OnPeriod() { ServerCtrl::Instance().RunLogin(); }

AutoGetRecordTask::AutoGetRecordTask() : PeriodicTask("自动获取存档任务", RetryPeriod) {}

void AutoGetRecordTask::TaskStart() {
    Logger::Log("开启存档获取任务");
    PeriodicTask::TaskStart();
}

void AutoGetRecordTask::TaskDone() {
    Logger::Log("去除存档获取任务");
    ServerCtrl::Instance().backgroundRecordTask = false;
    PeriodicTask::TaskDone();
}

void AutoGetRecordTask::OnPeriod() {
    // Raised before the check starts, so that RunService already counts as a background retry;
    // TaskDone lowers it.
    ServerCtrl::Instance().backgroundRecordTask = true;
    ServerCtrl::Instance().RunService();
}

AutoGetPingShenInfoTask::AutoGetPingShenInfoTask() : PeriodicTask("评审轮询任务", 1000) {}

void AutoGetPingShenInfoTask::OnPeriod() {
    // The waits are 1,000, 2,000, 4,000 and 8,000 ms, then 10,000 each.
    period = std::min(period * 2, 10'000.0f);
    // The callback shares ownership, so the task is still alive when a late reply calls TaskDone.
    ServerManager::Instance().Send(eServerCmdId::requestPingShenInfo, {},
                                   [task = shared_from_this()](bool, const std::string& text) {
                                       const Server::ServerData reply(text);
                                       if (!reply.HaveData()) return;
                                       AppManager::SetPingShenInfo(Engine::JsonText(reply.outVO));
                                       task->TaskDone();
                                   });
}

AutoUploadDefencerDataTask::AutoUploadDefencerDataTask() : PeriodicTask("上传攻防战阵法任务", 1000) {}

std::shared_ptr<AutoUploadDefencerDataTask> AutoUploadDefencerDataTask::QueuedTaskNotDuplicated() {
    ServerCtrl& sync = ServerCtrl::Instance();
    if (!sync.FindTask<AutoUploadDefencerDataTask>()) sync.AddTask(std::make_shared<AutoUploadDefencerDataTask>());
    return sync.FindTask<AutoUploadDefencerDataTask>();
}

void AutoUploadDefencerDataTask::OnPeriod() {
    // Waits of 1,000, 3,000 and 5,000 ms: the third ends the task after about 9 s.
    period += 2000;
    if (++counter >= k_MaxCounter) TaskDone();
}
