// Counts progress on the TaskManager's list. An id means the first entry that has it; an unlisted one changes nothing.
#pragma once

#include "game/tasks/TaskManager.h"

class CSVTask;

class TaskCollectionManager : public Corvane::Singleton<TaskCollectionManager> {
public:
    void RegisterTaskCountEvent() {}
    void UnregisterTaskCountEvent() {}

    // One step for every task of that type that is short of its goal. Meeting the goal exactly offers the reward.
    void AddTaskCount(TaskType taskType);
    void RefreshButon(int taskID, TaskBtnType taskBtnType);
    void RefreshStartTime(int taskID, double startTime);
    void RemoveTask(int taskID);
    // The new entry, good until one is removed.
    DataTask& AddHideTask(const CSVTask& row);
};
