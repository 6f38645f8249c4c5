// The pool of worker threads, one for each processor core, over one queue. Tasks must not touch scene objects; they
// hand their results back with MainThread::Post. What a task throws goes to its OnException. Run is safe on any thread.
// Each task is work in flight (WorkInFlight.h) until it has run, so a replay's next frame sees it ended.
#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <list>
#include <mutex>
#include <thread>
#include <type_traits>

#include "framework/core/Singleton.h"
#include "framework/threading/AsyncTask.h"

class ThreadManager : public Corvane::Singleton<ThreadManager> {
public:
    ThreadManager();

    // Starts the workers, unless there are some.
    void Initialize();
    // Waits for the running tasks, also those on threads of their own, and drops the queued ones. The application's
    // shutdown does this too, so a long task needs a way to be told to end.
    void Uninitialze();
    void ReleaseData() { Uninitialze(); }
    int GetWorkerCount();

    // Null for a null task.
    std::shared_ptr<ITaskResult> Run(std::shared_ptr<ITask> task, bool withSeparateThread = false);
    std::shared_ptr<ITaskResult> Run(std::function<void()> action, bool withSeparateThread = false);
    template <class T>
    std::shared_ptr<ITaskResultOf<T>> Run(std::shared_ptr<ITaskOf<T>> task, bool withSeparateThread = false) {
        return Run(std::shared_ptr<ITask>(task), withSeparateThread) ? task->TypedResult() : nullptr;
    }
    template <class T>
    std::shared_ptr<ITaskResultOf<T>> Run(std::type_identity_t<std::function<void(T&)>> action, T data,
                                          bool withSeparateThread) {
        return Run<T>(std::make_shared<AsyncTask<T>>(std::move(action), std::move(data)), withSeparateThread);
    }

    // Takes the next task. When there is none, the callback runs while the queue is still locked.
    bool TryGetTask(std::shared_ptr<ITask>& task, const std::function<void()>& callbackOnEmpty = {});

private:
    class Worker {
    public:
        void Init(ThreadManager& pool);
        void Uninit();
        void Wake() { pauseEvent.Set(); }
        bool IsBusy() const { return busy; }
        bool IsPaused() const { return !pauseEvent.IsSet(); }

    private:
        void Proc();
        void OnPause();
        void Run(ITask& task);

        ThreadManager* threadManager = nullptr;
        std::atomic<bool> busy = false;
        std::atomic<bool> stopping = false;
        Corvane::ManualResetEvent pauseEvent{true};
        std::jthread thread;
    };

    struct SeparateThread {
        std::atomic<bool> ended = false;
        std::jthread thread;
    };

    std::mutex mutex;  // Guards the three lists.
    std::deque<std::shared_ptr<ITask>> tasks;
    std::list<Worker> workers;
    std::list<SeparateThread> separateThreads;
};
