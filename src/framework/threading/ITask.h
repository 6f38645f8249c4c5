// A unit of work for ThreadManager, and the handle by which its end is awaited. The ...Of forms know the type of the
// task's data.
#pragma once

#include <any>
#include <chrono>
#include <exception>
#include <memory>

class ITaskResult {
public:
    virtual ~ITaskResult() = default;

    virtual int TaskId() const = 0;
    virtual std::any Data() const = 0;
    // Also true when the task failed.
    virtual bool IsCompleted() const = 0;
    // False when the time runs out first. A negative time-out never does.
    virtual bool Wait(std::chrono::nanoseconds timeout) const = 0;
    bool Wait(int millisecondsTimeout = -1) const { return Wait(std::chrono::milliseconds(millisecondsTimeout)); }
};

class ITask {
public:
    virtual ~ITask() = default;

    virtual int Id() const = 0;
    virtual std::any Data() const = 0;
    virtual std::shared_ptr<ITaskResult> Result() = 0;
    virtual void Execute() = 0;
    // Gets what Execute threw, on the same thread.
    virtual void OnException(const std::exception& ex) = 0;
};

template <class T>
class ITaskResultOf : public ITaskResult {
public:
    virtual const T& TypedData() const = 0;
    std::any Data() const final { return TypedData(); }
};

template <class T>
class ITaskOf : public ITask {
public:
    virtual const T& TypedData() const = 0;
    virtual std::shared_ptr<ITaskResultOf<T>> TypedResult() = 0;
    std::any Data() const final { return TypedData(); }
    std::shared_ptr<ITaskResult> Result() final { return TypedResult(); }
};
