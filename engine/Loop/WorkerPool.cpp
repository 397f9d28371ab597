/*
 * Runs queued jobs on background threads that sleep on a condition variable until work or shutdown
 * arrives. Enqueue, Work and Shutdown share the queue and the stop flag under one mutex, while the
 * pending count is atomic so it can be read without the lock.
 */
#include "engine/Loop/WorkerPool.h"

#include <algorithm>
#include <string>

#include "engine/Log/Log.h"

namespace Engine::Loop {
namespace {
thread_local const WorkerPool* t_pool = nullptr;
}

WorkerPool::WorkerPool(std::size_t threads) {
    threads = std::max<std::size_t>(1, threads);
    _threads.reserve(threads);
    for (std::size_t i = 0; i < threads; ++i) _threads.emplace_back([this] { Work(); });
}

WorkerPool::~WorkerPool() { Shutdown(); }

void WorkerPool::Shutdown() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
        dropped.swap(_jobs);
        // These jobs never reach the decrement in Work; one already running still counts itself
        // down.
        _pending -= dropped.size();
    }
    _wake.notify_all();
    for (auto& t : _threads) {
        if (t.joinable()) t.join();
    }
    // Dropped here on the owning thread, after the workers are gone.
    dropped.clear();
}

bool WorkerPool::Enqueue(std::function<void()> job) {
    {
        std::lock_guard lock(_mutex);
        if (_stopping) return false;
        _jobs.push_back(std::move(job));
        ++_pending;
    }
    _wake.notify_one();
    return true;
}

bool WorkerPool::IsWorkerThread() const { return t_pool == this; }

void WorkerPool::Work() {
    t_pool = this;
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stopping || !_jobs.empty(); });
            if (_stopping) return;
            job = std::move(_jobs.front());
            _jobs.pop_front();
        }
        // An exception leaving a thread's function would terminate the process.
        try {
            job();
        } catch (const std::exception& e) {
            Log::Error(std::string("[WorkerPool] A job threw: ") + e.what());
        } catch (...) {
            Log::Error("[WorkerPool] A job threw an unknown exception");
        }
        // Captures die before the count drops, so whoever sees 0 pending knows their destructors
        // have run too.
        job = nullptr;
        --_pending;
    }
}

}  // namespace Engine::Loop
