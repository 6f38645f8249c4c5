/*
 * Counts progress on the daily tasks and changes their entries. All of it works on TaskManager's
 * own list through Tasks, which returns a reference; with a copy, changes would be lost and Find's
 * iterator would not fit the list it is used on.
 */
#include "game/tasks/TaskCollectionManager.h"

#include "config/tables/Tables.h"

namespace {

auto& Tasks() { return TaskManager::Instance().DailyTaskList; }
auto Find(int taskID) { return std::ranges::find(Tasks(), taskID, &DataTask::id); }

}  // namespace

void TaskCollectionManager::AddTaskCount(TaskType taskType) {
    for (DataTask& task : Tasks()) {
        const auto row = CSVTask::GetTask(task.id);
        if (!row) return;
        // A task at its goal is skipped: with a goal of 3 the count goes 1, 2, 3 and stops, and
        // the button turns to Receive once, on the third.
        if (row->type != static_cast<int>(taskType) || row->goal <= float(task.count)) continue;
        if (row->goal == float(++task.count)) task.taskBtnType = TaskBtnType::Receive;
    }
}

void TaskCollectionManager::RefreshButon(int taskID, TaskBtnType taskBtnType) {
    if (const auto task = Find(taskID); task != Tasks().end()) task->taskBtnType = taskBtnType;
}

void TaskCollectionManager::RefreshStartTime(int taskID, double startTime) {
    if (const auto task = Find(taskID); task != Tasks().end()) task->startTime = startTime;
}

void TaskCollectionManager::RemoveTask(int taskID) {
    if (const auto task = Find(taskID); task != Tasks().end()) Tasks().erase(task);
}

DataTask& TaskCollectionManager::AddHideTask(const CSVTask& row) {
    // Sets just the id. Adding the same row twice makes two entries, of which Find sees the first.
    return Tasks().emplace_back(DataTask{.id = row.id});
}
