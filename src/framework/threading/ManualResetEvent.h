// A flag that threads can wait for. It stays set until it is reset.
#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace Corvane {

class ManualResetEvent {
public:
    explicit ManualResetEvent(bool isSet = false) : isSet(isSet) {}

    void Set() {
        const std::lock_guard lock(mutex);
        isSet = true;
        changed.notify_all();
    }
    void Reset() {
        const std::lock_guard lock(mutex);
        isSet = false;
    }
    bool IsSet() const {
        const std::lock_guard lock(mutex);
        return isSet;
    }

    void Wait() const {
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return isSet; });
    }
    // False when the time runs out first.
    bool Wait(std::chrono::nanoseconds timeout) const {
        std::unique_lock lock(mutex);
        return changed.wait_for(lock, timeout, [this] { return isSet; });
    }

private:
    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool isSet;
};

}  // namespace Corvane
