// A task made of a function and its argument. The function may change the argument, which the result then shows.
#pragma once

#include <atomic>
#include <functional>

#include "framework/logging/Logger.h"
#include "framework/threading/ITask.h"
#include "framework/threading/ManualResetEvent.h"

template <class T>
class AsyncTask : public ITaskOf<T> {
public:
    AsyncTask(std::function<void(T&)> action, T data)
        : action(std::move(action)), result(std::make_shared<TaskResult>(std::move(data))) {}

    int Id() const override { return result->id; }
    const T& TypedData() const override { return result->data; }
    std::shared_ptr<ITaskResultOf<T>> TypedResult() override { return result; }

    void Execute() override {
        action(result->data);
        result->completed.Set();
    }
    void OnException(const std::exception& ex) override {
        Logger::LogException(ex);
        result->completed.Set();
    }

    // Both are for a task that is neither queued nor running.
    void Reset() { result->completed.Reset(); }
    void SetData(T data) { result->data = std::move(data); }

private:
    // Holds all that the task and its waiters share, so either may go first.
    struct TaskResult : ITaskResultOf<T> {
        explicit TaskResult(T data) : data(std::move(data)) {}

        int TaskId() const override { return id; }
        const T& TypedData() const override { return data; }
        bool IsCompleted() const override { return completed.IsSet(); }
        bool Wait(std::chrono::nanoseconds timeout) const override {
            if (timeout.count() >= 0) return completed.Wait(timeout);
            completed.Wait();
            return true;
        }

        const int id = ++sTaskId;
        T data;
        Corvane::ManualResetEvent completed;
    };

    static inline std::atomic<int> sTaskId = 0;

    std::function<void(T&)> action;
    std::shared_ptr<TaskResult> result;
};
