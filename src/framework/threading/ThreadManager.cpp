#include "framework/threading/ThreadManager.h"

#include "engine/Application.h"
#include "engine/base/Log.h"
#include "engine/base/WorkInFlight.h"
#include "platform/Device.h"

namespace {

void Perform(ITask& task) {
    Engine::Guard([&] {
        try {
            task.Execute();
        } catch (const std::exception& ex) {
            task.OnException(ex);
        } catch (...) {
            // Its waiters must hear of this too.
            task.OnException(std::runtime_error("a task threw something that is no exception"));
        }
    });
}

// In flight from the moment that it is handed over until it has run or has been dropped.
class Counted : public ITask {
public:
    explicit Counted(std::shared_ptr<ITask> task) : task(std::move(task)) {}

    int Id() const override { return task->Id(); }
    std::any Data() const override { return task->Data(); }
    std::shared_ptr<ITaskResult> Result() override { return task->Result(); }
    void Execute() override { task->Execute(); }
    void OnException(const std::exception& ex) override { task->OnException(ex); }

private:
    std::shared_ptr<ITask> task;
    Engine::WorkInFlight inFlight;
};

}  // namespace

ThreadManager::ThreadManager() {
    Initialize();
    Engine::Application::AtShutdown([this] { Uninitialze(); });
}

void ThreadManager::Initialize() {
    const std::lock_guard lock(mutex);
    if (!workers.empty()) return;
    const int count = std::max(1, Platform::Device::Facts().processorCount);
    for (int i = 0; i < count; ++i) workers.emplace_back().Init(*this);
}

void ThreadManager::Uninitialze() {
    std::unique_lock lock(mutex);
    auto leaving = std::exchange(workers, {});
    // Dropped first, or the later workers would start on them while the earlier ones are being joined.
    const auto dropped = std::exchange(tasks, {});
    lock.unlock();
    for (Worker& worker : leaving) worker.Uninit();

    // A task that is ending may still start another thread, or queue more work.
    for (lock.lock(); !separateThreads.empty(); lock.lock()) {
        auto joining = std::exchange(separateThreads, {});
        lock.unlock();
        joining.clear();
    }
    const auto late = std::exchange(tasks, {});
    lock.unlock();
}

int ThreadManager::GetWorkerCount() {
    const std::lock_guard lock(mutex);
    return static_cast<int>(workers.size());
}

std::shared_ptr<ITaskResult> ThreadManager::Run(std::shared_ptr<ITask> task, bool withSeparateThread) {
    if (!task) return nullptr;
    auto result = task->Result();
    task = std::make_shared<Counted>(std::move(task));
    const std::lock_guard lock(mutex);
    if (withSeparateThread) {
        separateThreads.remove_if([](const SeparateThread& one) { return one.ended.load(); });
        SeparateThread& own = separateThreads.emplace_back();
        own.thread = std::jthread([&own, task = std::move(task)]() mutable {
            Perform(*std::exchange(task, nullptr));
            own.ended = true;
        });
        return result;
    }

    tasks.push_back(std::move(task));
    // A worker that is awake but not yet busy may have taken an earlier task already, so only paused ones count.
    std::size_t wanted = tasks.size();
    for (Worker& worker : workers) {
        if (!worker.IsPaused()) continue;
        worker.Wake();
        if (--wanted == 0) break;
    }
    return result;
}

std::shared_ptr<ITaskResult> ThreadManager::Run(std::function<void()> action, bool withSeparateThread) {
    return Run<std::any>([action = std::move(action)](std::any&) { action(); }, {}, withSeparateThread);
}

bool ThreadManager::TryGetTask(std::shared_ptr<ITask>& task, const std::function<void()>& callbackOnEmpty) {
    const std::lock_guard lock(mutex);
    if (tasks.empty()) {
        if (callbackOnEmpty) callbackOnEmpty();
        return false;
    }
    task = std::move(tasks.front());
    tasks.pop_front();
    return true;
}

void ThreadManager::Worker::Init(ThreadManager& pool) {
    threadManager = &pool;
    thread = std::jthread([this] { Proc(); });
}

void ThreadManager::Worker::Uninit() {
    {
        // Under the queue's lock, as OnPause is: the worker cannot go back to sleep on this wake-up.
        const std::lock_guard lock(threadManager->mutex);
        stopping = true;
        Wake();
    }
    thread.join();
}

void ThreadManager::Worker::Proc() {
    for (pauseEvent.Wait(); !stopping; pauseEvent.Wait()) {
        if (std::shared_ptr<ITask> task; threadManager->TryGetTask(task, [this] { OnPause(); })) Run(*task);
        std::this_thread::yield();
    }
}

void ThreadManager::Worker::OnPause() {
    if (!stopping) pauseEvent.Reset();
}

void ThreadManager::Worker::Run(ITask& task) {
    busy = true;
    Perform(task);
    busy = false;
}
