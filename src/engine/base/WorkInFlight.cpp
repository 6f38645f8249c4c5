/*
 * Counts the living WorkInFlight objects in one shared Tally under its mutex; the destructor that
 * brings the count to zero wakes those waiting in AwaitNone.
 */
#include "engine/base/WorkInFlight.h"

#include <condition_variable>
#include <mutex>

#include "engine/base/Forever.h"

namespace Engine {
namespace {

struct Tally {
    std::mutex mutex;
    std::condition_variable none;
    int count = 0;
};

}  // namespace

WorkInFlight::WorkInFlight() {
    auto& tally = Forever<Tally>();
    const std::lock_guard lock(tally.mutex);
    ++tally.count;
}

WorkInFlight::~WorkInFlight() {
    auto& tally = Forever<Tally>();
    const std::lock_guard lock(tally.mutex);
    if (--tally.count == 0) tally.none.notify_all();
}

bool WorkInFlight::AwaitNone(std::chrono::steady_clock::duration limit) {
    auto& tally = Forever<Tally>();
    std::unique_lock lock(tally.mutex);
    // The count is tested before waiting and after each wake-up, so work that has already ended
    // costs no wait.
    return tally.none.wait_for(lock, limit, [&] { return tally.count == 0; });
}

}  // namespace Engine
