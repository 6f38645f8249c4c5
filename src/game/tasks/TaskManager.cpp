#include "game/tasks/TaskManager.h"

#include "app/GlobalGameData.h"
#include "config/tables/Tables.h"
#include "framework/events/EventManager.h"
#include "framework/time/TimeUtil.h"

using namespace Corvane;

void TaskManager::Init() {
    DailyTaskList.clear();
    refreshTime = TimeUtil::GetMidnightTimeStemp();

    auto& counters = GlobalGameData::Instance();
    counters.Day = 1;
    counters.onlineUninterrupted = counters.Day;
    EventManager::Instance().NotifyEvent(EventDefine::OnPlayerLogin, {counters.Day});

    for (const auto& [key, row] : CSVTask::GetAllDic(true)) {
        if (row && row->prepose == 0 && row->open == 0) DailyTaskList.push_back({.id = row->id});
    }
}

void TaskManager::RefreshTask() {
    if (TimeUtil::timestemp() >= refreshTime) refreshTime = TimeUtil::GetMidnightTimeStemp();
}
