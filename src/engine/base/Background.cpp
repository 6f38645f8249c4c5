#include "engine/base/Background.h"

#include <algorithm>
#include <deque>
#include <thread>
#include <vector>

#include <SDL_thread.h>

#include "engine/base/Forever.h"

namespace Engine::Background {
namespace {

// Leaves the other cores to the main thread, the sound and the graphics driver.
constexpr unsigned MostWorkers = 4;

class Workers {
public:
    void Add(const std::shared_ptr<Job>& job) {
        const std::lock_guard lock(mutex);
        if (stopped) return;  // It runs when it is waited for.
        queue.push_back(job);
        if (threads.empty()) {
            const unsigned count = std::clamp(std::thread::hardware_concurrency() / 2, 1u, MostWorkers);
            for (unsigned i = 0; i < count; ++i) threads.emplace_back([this](std::stop_token stop) { Work(stop); });
        }
        queued.notify_one();
    }

    void Stop() {
        std::vector<std::jthread> ending;
        {
            const std::lock_guard lock(mutex);
            stopped = true;
            queue.clear();
            ending = std::move(threads);
        }
        for (auto& thread : ending) thread.request_stop();
        queued.notify_all();
    }

private:
    void Work(const std::stop_token& stop) {
        while (const auto job = Next(stop)) job();
        // Jobs decode with SDL, which keeps what it sets up for a thread (such as its last error) until told that the
        // thread ends; it is told only of its own threads.
        SDL_TLSCleanup();
    }

    std::function<void()> Next(const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        while (true) {
            queued.wait(lock, stop, [this] { return !queue.empty(); });
            if (stop.stop_requested()) return nullptr;
            const std::shared_ptr<Job> job = queue.front().lock();
            queue.pop_front();
            if (job) return [job] { job->Finish(); };
        }
    }

    std::mutex mutex;
    std::condition_variable_any queued;
    std::deque<std::weak_ptr<Job>> queue;
    std::vector<std::jthread> threads;
    bool stopped = false;
};

}  // namespace

bool Job::Begin() {
    const std::lock_guard lock(mutex);
    if (step != Step::Queued) return false;
    step = Step::Running;
    return true;
}

bool Job::IsDone() {
    const std::lock_guard lock(mutex);
    return step == Step::Done;
}

void Job::Finish() {
    if (Begin()) {
        Run();
        const std::lock_guard lock(mutex);
        step = Step::Done;
        ended.notify_all();
        return;
    }
    std::unique_lock lock(mutex);
    ended.wait(lock, [this] { return step == Step::Done; });
}

void Start(const std::shared_ptr<Job>& job) { Forever<Workers>().Add(job); }

void Stop() { Forever<Workers>().Stop(); }

}  // namespace Engine::Background
