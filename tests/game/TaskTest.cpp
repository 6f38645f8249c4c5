/*
 * Checks how the daily task list is filled, renewed at midnight, counted up and edited. The
 * fixture sets up the assets and then works on the live singletons: tests write entries straight
 * into the manager's list, call the managers, and read the same list back. Each turns one field of
 * the entries into a plain vector, so a whole column is compared at once, in list order.
 */
#include <gmock/gmock.h>

#include "app/GlobalGameData.h"
#include "assets/AssetManagerSetup.h"
#include "config/tables/Tables.h"
#include "game/tasks/TaskCollectionManager.h"
#include "support/Harness.h"

using namespace Testing;
using testing::ElementsAre;

namespace {

class DailyTasks : public testing::Test {
protected:
    DailyTasks() { AssetManagerSetup::Setup(); }

    template <class T>
    std::vector<T> Each(T DataTask::*member) const {
        std::vector<T> values;
        for (const DataTask& task : list) values.push_back(task.*member);
        return values;
    }

    TaskManager& tasks = TaskManager::Instance();
    TaskCollectionManager& progress = TaskCollectionManager::Instance();
    std::deque<DataTask>& list = tasks.DailyTaskList;
};

TEST_F(DailyTasks, BeginOnDayOneWithThoseThatAreOpenAndFollowNoOther) {
    int loginDay = 0;
    Corvane::EventManager::Instance().AddEventListener(EventDefine::OnPlayerLogin,
                                                       [&](const Corvane::Args& args) { loginDay = args.Get<int>(0); });
    // A leftover entry, which shows that Init replaces the list instead of adding to it.
    list.push_back({.id = 99});
    tasks.Init();
    EXPECT_THAT(Each(&DataTask::id), ElementsAre(1, 2, 3, 4));
    EXPECT_EQ(loginDay, 1);
    EXPECT_EQ(GlobalGameData::Instance().onlineUninterrupted, 1);
}

TEST_F(DailyTasks, AreDueAgainAtTheNextMidnight) {
    constexpr double Hour = 3600;
    tasks.Init();
    const double first = tasks.refreshTime;
    Clock().Advance(11.9 * Hour);
    tasks.RefreshTask();
    EXPECT_EQ(tasks.refreshTime, first);
    // Now 61.9 hours have passed. With the first midnight 12 hours from the start, others follow
    // at 36, 60 and 84; the next one due is 84, which is 72 after the first.
    Clock().Advance(50 * Hour);
    tasks.RefreshTask();
    EXPECT_EQ(tasks.refreshTime, first + 72 * Hour);
}

TEST_F(DailyTasks, CountUpToTheirGoalsAndStopAtAnUnknownTask) {
    ExpectErrors({"task 表 key 99"});
    // Tasks 2 and 5 are challenges with goals of 2 and 5; task 3 is of another type.
    list = {{.id = 2}, {.id = 3}, {.id = 5}, {.id = 99}, {.id = 2}};
    for (int i = 0; i < 3; ++i) progress.AddTaskCount(TaskType::Challenge);
    using enum TaskBtnType;
    // Three counts arrive. Task 2 stops at its goal of 2, and task 5 stands at 3 of 5. The unknown
    // 99 ends each pass, so the second entry for task 2 is never reached.
    EXPECT_THAT(Each(&DataTask::count), ElementsAre(2, 0, 3, 0, 0));
    EXPECT_THAT(Each(&DataTask::taskBtnType), ElementsAre(Receive, Start, Start, Start, Start));
}

TEST_F(DailyTasks, NeverMeetAFractionalGoal) {
    std::const_pointer_cast<CSVTask>(CSVTask::GetTask(2))->goal = 2.5f;
    list = {{.id = 2}};
    for (int i = 0; i < 5; ++i) progress.AddTaskCount(TaskType::Challenge);
    // The count runs 1, 2, 3 and stops once it is past 2.5, but it never equals the goal, so no
    // reward is offered.
    EXPECT_EQ(list[0].count, 3);
    EXPECT_EQ(list[0].taskBtnType, TaskBtnType::Start);
}

TEST_F(DailyTasks, AnIdMeansItsFirstEntry) {
    for (const int id : {2, 3, 2}) progress.AddHideTask(*CSVTask::GetTask(id));
    progress.RefreshButon(2, TaskBtnType::Hide);
    progress.RefreshStartTime(2, 40);
    EXPECT_THAT(Each(&DataTask::taskBtnType), ElementsAre(TaskBtnType::Hide, TaskBtnType::Start, TaskBtnType::Start));
    EXPECT_THAT(Each(&DataTask::startTime), ElementsAre(40, 0, 0));

    // Removing 2 takes out its first entry and leaves the later one; 77 is not in the list and
    // changes nothing.
    for (const int id : {2, 77}) progress.RemoveTask(id);
    EXPECT_THAT(Each(&DataTask::id), ElementsAre(3, 2));
}

}  // namespace
