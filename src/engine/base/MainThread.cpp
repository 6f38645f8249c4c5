#include "engine/base/MainThread.h"

#include <mutex>
#include <vector>

#include "engine/base/Forever.h"
#include "engine/base/Log.h"

namespace Engine::MainThread {
namespace {

struct Queue {
    std::mutex mutex;
    std::vector<std::function<void()>> actions;
    // The storage of the last batch that ran, so that a frame that posts as much as the one before allocates nothing.
    std::vector<std::function<void()>> spare;
};

}  // namespace

void Post(std::function<void()> action) {
    auto& queue = Forever<Queue>();
    const std::lock_guard lock(queue.mutex);
    queue.actions.push_back(std::move(action));
}

void RunPosted() {
    auto& queue = Forever<Queue>();
    std::unique_lock lock(queue.mutex);
    auto due = std::exchange(queue.actions, std::move(queue.spare));
    lock.unlock();
    for (const auto& action : due) Guard(action);
    due.clear();
    lock.lock();
    if (due.capacity() > queue.spare.capacity()) queue.spare = std::move(due);
}

}  // namespace Engine::MainThread
