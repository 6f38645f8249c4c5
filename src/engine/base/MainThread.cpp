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
    const auto due = std::exchange(queue.actions, {});
    lock.unlock();
    for (const auto& action : due) Guard(action);
}

}  // namespace Engine::MainThread
