// The day's task list, made from the task table and kept in memory. Nothing starts or shows it yet.
#pragma once

#include <deque>
#include <string>

#include "framework/core/Singleton.h"

enum class TaskBtnType { Hide, Start, SpeedUp, Receive };

// The task table's `type` column.
enum class TaskType {
    Time = 1,
    Challenge,
    OpenBox,
    ModifiedParts,
    WatchADV,
    SkillEnemy,
    Upgrade,
    EndlessBattle,
    DefencerBattle,
    BossBattle,
};

struct DataTask {
    int id = 0;  // In the task table.
    TaskBtnType taskBtnType = TaskBtnType::Start;
    int count = 0;
    double startTime = 0;
};

class TaskManager : public Corvane::Singleton<TaskManager> {
public:
    std::deque<DataTask> DailyTaskList;
    std::string TaskActivity;
    double refreshTime = 0;  // The next local midnight, on the scale of TimeUtil's time stamps.

    // Begins day 1 with the tasks that are open from the start and follow no other.
    void Init();
    void InitTaskActivity() {}
    // Moves the refresh time on once it has passed. The list stays as it is.
    void RefreshTask();
};
