#pragma once

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Loop {

// A few background threads for work handed off the main thread. The
// destructor joins them; jobs not yet started are dropped, not run.
class WorkerPool {
public:
    explicit WorkerPool(std::size_t threads);
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    // Thread-safe. False (and the job is dropped) once shutting down.
    bool Enqueue(std::function<void()> job);
    bool IsWorkerThread() const;
    // Joins the threads; idempotent. Main thread only, never from a job.
    void Shutdown();
    std::size_t ThreadCount() const { return _threads.size(); }
    // Jobs queued or running. A manual clock waits for it to reach 0 before a
    // frame, so work on a worker takes no game time and runs stay repeatable.
    std::size_t PendingJobs() const { return _pending.load(); }

private:
    void Work();

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<std::function<void()>> _jobs;
    bool _stopping = false;
    std::atomic<std::size_t> _pending{0};
    std::vector<std::thread> _threads;
};

}  // namespace Engine::Loop
