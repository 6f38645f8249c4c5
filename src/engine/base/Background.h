// Work that the main thread hands to a few worker threads and waits for only once it needs the result, such as the
// decoding of a picture that is drawn a frame or two later. A job that no worker has begun when it is waited for runs
// on the waiting thread, so a wait never queues behind unrelated jobs, and without workers (after the shutdown) every
// job simply runs when it is first waited for.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

namespace Engine {

namespace Background {

class Job {
public:
    virtual ~Job() = default;
    // Runs the job here unless a worker has begun it, and then waits for it to end.
    void Finish();
    bool IsDone();

protected:
    virtual void Run() = 0;

private:
    enum class Step { Queued, Running, Done };

    // False when another thread has begun it.
    bool Begin();

    std::mutex mutex;
    std::condition_variable ended;
    Step step = Step::Queued;
};

// Queues the job. The workers start with the first job, and the shutdown joins them; a job that is dropped before a
// worker reaches it never runs.
void Start(const std::shared_ptr<Job>& job);

// For the shutdown: lets the workers end the jobs that they have begun, and joins them.
void Stop();

}  // namespace Background

// The value that a function makes on a worker thread.
template <class T>
class Later {
public:
    explicit Later(std::function<T()> make) : job(std::make_shared<Making>(std::move(make))) { Background::Start(job); }

    bool IsReady() const { return job->IsDone(); }
    // Waits for the value; rethrows what the function threw.
    T& Get() {
        job->Finish();
        if (job->error) std::rethrow_exception(job->error);
        return *job->value;
    }

private:
    struct Making : Background::Job {
        explicit Making(std::function<T()> make) : make(std::move(make)) {}
        void Run() override {
            try {
                value.emplace(make());
            } catch (...) {
                error = std::current_exception();
            }
            make = nullptr;
        }

        std::function<T()> make;
        std::optional<T> value;
        std::exception_ptr error;
    };

    std::shared_ptr<Making> job;
};

}  // namespace Engine
