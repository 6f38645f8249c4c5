// The periodic tasks of the sync controller. Times are unscaled milliseconds.
#pragma once

#include <memory>
#include <string>

namespace Server {
enum class ServerTaskState { None, Start, Doing, Done };
}

class IServerTask {
public:
    virtual ~IServerTask() = default;

    virtual std::string TaskName() const = 0;
    virtual Server::ServerTaskState GetState() const = 0;
    virtual void TaskStart() = 0;
    virtual void TaskDoing(float deltaTime) = 0;
    virtual void TaskDone() = 0;
};

// A task that acts each time its period has passed.
class PeriodicTask : public IServerTask {
public:
    std::string TaskName() const override { return name; }
    Server::ServerTaskState GetState() const override { return state; }
    void TaskStart() override { state = Server::ServerTaskState::Doing; }
    void TaskDoing(float deltaTime) override;
    void TaskDone() override { state = Server::ServerTaskState::Done; }

protected:
    PeriodicTask(std::string name, float period) : period(period), name(std::move(name)) {}

    virtual bool IsDue() const { return elapsed > period; }
    virtual void OnPeriod() = 0;

    float period;
    float elapsed = 0;

private:
    std::string name;
    Server::ServerTaskState state = Server::ServerTaskState::None;
};

// Tries the login again every five minutes.
class AutoLoginTask : public PeriodicTask {
public:
    AutoLoginTask();

private:
    void OnPeriod() override;
};

// Tries the record check again every five minutes.
class AutoGetRecordTask : public PeriodicTask {
public:
    AutoGetRecordTask();
    void TaskStart() override;
    void TaskDone() override;

private:
    void OnPeriod() override;
};

// Asks for the review switch, less and less often, until the server answers.
class AutoGetPingShenInfoTask : public PeriodicTask, public std::enable_shared_from_this<AutoGetPingShenInfoTask> {
public:
    AutoGetPingShenInfoTask();

private:
    void OnPeriod() override;
};

// Counts three growing periods; there is nothing to upload yet.
class AutoUploadDefencerDataTask : public PeriodicTask {
public:
    static constexpr int k_MaxCounter = 3;

    AutoUploadDefencerDataTask();
    // The one in the controller's list, added first when there is none.
    static std::shared_ptr<AutoUploadDefencerDataTask> QueuedTaskNotDuplicated();

private:
    bool IsDue() const override { return elapsed >= period; }
    void OnPeriod() override;

    int counter = 0;
};
