// Timers by name. A timer lives as long as its manager, but once it is over it may come back under another name.
// Every restart drops its listeners, so add them after the call. Main thread only.
#pragma once

#include "framework/timers/ITimer.h"

namespace Module::Timer {

class ITimerManager {
public:
    virtual ~ITimerManager() = default;

    // Null when the timer of that id is timing.
    virtual ITimer* CreateTimer(const std::string& id, float duration, bool isLoop) = 0;
    // Restarts the timer of that id if it is timing. Null for an unknown id.
    virtual ITimer* ResetTimerData(const std::string& id, float duration, bool isLoop) = 0;
    // Never null.
    virtual ITimer* CreateOrRestartTimer(const std::string& id, float duration, bool isLoop) = 0;
    virtual ITimer* GetTimer(const std::string& id) = 0;
    virtual void StopTimmer(ITimer* timer, bool isComplete) = 0;

    // Once a frame.
    virtual void DoUpdate() = 0;
    virtual void ContinueAll() = 0;
    virtual void PauseAll() = 0;
    virtual void StopAll() = 0;
};

}  // namespace Module::Timer
