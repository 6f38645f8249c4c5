/*
 * Each frame's pass advances the entries in handle order, which is the order of registration
 * because handles count up. While the pass runs, the map must not change under the loop: new
 * entries wait in delayJoins and removed ones are only marked. Both are settled after the loop.
 */
#include "framework/time/Scheduler.h"

#include "engine/base/Time.h"

namespace Corvane {

Scheduler::Handle Scheduler::registerSchedule(Callback func, float interval, std::uint32_t repeat, std::string info) {
    (isRuning ? delayJoins : handles)[++count] = {std::move(func), interval, repeat, std::move(info)};
    return count;
}

void Scheduler::removeSchedule(Handle handle) {
    if (!isRuning) {
        handles.erase(handle);
    } else if (ScheduleData* entry = Find(handle)) {
        // Erasing here could destroy the very callback that is running.
        entry->removed = true;
    }
}

void Scheduler::pauseHandle(Handle handle) {
    if (ScheduleData* entry = Find(handle)) entry->paused = true;
}

void Scheduler::resumeHandle(Handle handle) {
    if (ScheduleData* entry = Find(handle)) entry->paused = false;
}

void Scheduler::OnFrame() {
    if (std::exchange(bClear, false)) {
        handles.clear();
        delayJoins.clear();
    }
    isRuning = true;
    for (auto& [handle, entry] : handles) entry.Advance(Engine::Time::Delta());
    std::erase_if(handles, [](const auto& entry) { return entry.second.removed; });
    handles.merge(delayJoins);
    isRuning = false;
}

Scheduler::ScheduleData* Scheduler::Find(Handle handle) {
    for (Entries* entries : {&handles, &delayJoins}) {
        if (const auto found = entries->find(handle); found != entries->end()) return &found->second;
    }
    return nullptr;
}

void Scheduler::ScheduleData::Advance(float seconds) {
    if (!func) removed = true;
    if (removed || paused) return;
    eclipsed += seconds;
    // With an interval of 1, two frames of 0.6 s make 1.2: one call, and 0.2 is carried over.
    if (eclipsed <= interval) return;
    eclipsed -= interval;
    // Before the call, so that one which throws still counts.
    removed = ++count == repeat;
    // The callback may remove its own entry; as removed is already assigned, that mark stands.
    func(interval);
}

}  // namespace Corvane
