#include "engine/Loop/FrameLoop.h"

#include "engine/Log/Log.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

namespace Engine::Loop {
namespace {
// One failing callback must not drop the rest of the frame's callbacks (and the
// coroutines waiting in them) or end the game: it is logged and the frame goes on.
template <typename F>
void Guarded(const char* what, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("[FrameLoop] ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("[FrameLoop] ") + what + " threw an unknown exception");
    }
}
std::atomic<FrameLoop*> g_current{nullptr};
}

[[gnu::noinline]] std::thread::id CurrentThreadId() { return std::this_thread::get_id(); }

bool FrameLoop::IsMainThread() const { return CurrentThreadId() == _mainThread; }

FrameLoop::FrameLoop(bool manualClock) : _manual(manualClock), _mainThread(std::this_thread::get_id()) {}

FrameLoop::~FrameLoop() {
    // Workers first: a job still running may post back to this loop.
    WorkerPool* workers = nullptr;
    {
        std::lock_guard lock(_workersMutex);
        workers = _workers.get();
    }
    if (workers != nullptr) workers->Shutdown();
    // Dropping the callbacks releases whatever they hold; nothing is resumed.
    // What they release may schedule or remove more, so repeat until empty,
    // with the lists still in a usable state while callbacks die.
    for (;;) {
        auto timers = std::move(_timers);
        auto firing = std::move(_firing);
        auto ticks = std::move(_ticks);
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(_postMutex);
            posted.swap(_posted);
        }
        _timers.clear();
        _firing.clear();
        _ticks.clear();
        if (timers.empty() && firing.empty() && ticks.empty() && posted.empty()) break;
        for (auto& t : ticks) t->alive = false;
    }
    if (g_current.load() == this) g_current.store(nullptr);
}

std::size_t FrameLoop::PendingWorkerJobs() {
    std::lock_guard lock(_workersMutex);
    return _workers ? _workers->PendingJobs() : 0;
}

void FrameLoop::StepAfterWorkers(double dtSeconds) {
    while (PendingWorkerJobs() > 0) std::this_thread::yield();
    Step(dtSeconds);
}

WorkerPool& FrameLoop::Workers() {
    std::lock_guard lock(_workersMutex);
    if (!_workers) {
        const unsigned hw = std::thread::hardware_concurrency();
        _workers = std::make_unique<WorkerPool>(hw > 2 ? 2 : 1);
    }
    return *_workers;
}

FrameLoop* FrameLoop::Current() { return g_current.load(); }
void FrameLoop::SetCurrent(FrameLoop* loop) { g_current.store(loop); }

FrameLoop& FrameLoop::Main() {
    FrameLoop* loop = g_current.load();
    if (loop == nullptr) throw std::logic_error("No frame loop is current");
    return *loop;
}

TickId FrameLoop::AddTick(std::function<void(float)> tick) {
    auto slot = std::make_shared<TickSlot>(TickSlot{_nextTickId++, std::move(tick)});
    _ticks.push_back(slot);
    return slot->id;
}

void FrameLoop::RemoveTick(TickId id) {
    for (auto it = _ticks.begin(); it != _ticks.end(); ++it) {
        if ((*it)->id == id) {
            (*it)->alive = false;
            _ticks.erase(it);
            return;
        }
    }
}

TimerId FrameLoop::ScheduleAfter(double seconds, TimeBase base, std::function<void()> callback) {
    const TimerId id = _nextTimerId++;
    _timers.push_back(Timer{id, false, base, TimeOf(base) + (seconds > 0.0 ? seconds : 0.0), 0, std::move(callback)});
    return id;
}

TimerId FrameLoop::ScheduleNextFrame(std::function<void()> callback) {
    const TimerId id = _nextTimerId++;
    _timers.push_back(Timer{id, true, TimeBase::Unscaled, 0.0, _frameCount + 1, std::move(callback)});
    return id;
}

bool FrameLoop::CancelIn(std::vector<Timer>& list, TimerId id) {
    auto it = std::lower_bound(list.begin(), list.end(), id, [](const Timer& t, TimerId v) { return t.id < v; });
    if (it == list.end() || it->id != id || !it->callback) return false;
    // Cleared now, removed by the next sweep; the callback's captures die here.
    auto dropped = std::move(it->callback);
    it->callback = nullptr;
    return true;
}

bool FrameLoop::CancelTimer(TimerId id) { return CancelIn(_timers, id) || CancelIn(_firing, id); }

std::size_t FrameLoop::PendingTimerCount() const {
    std::size_t n = 0;
    for (const auto& t : _timers) n += t.callback ? 1 : 0;
    for (const auto& t : _firing) n += t.callback ? 1 : 0;
    return n;
}

void FrameLoop::Post(std::function<void()> work) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(work));
}

bool FrameLoop::IsDue(const Timer& t) const {
    if (t.byFrame) return _frameCount >= t.dueFrame;
    // A nanosecond of slack absorbs the rounding of summed frame times.
    return TimeOf(t.base) + 1e-9 >= t.deadline;
}

void FrameLoop::DrainPosted() {
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(_postMutex);
        work.swap(_posted);
    }
    for (auto& w : work) {
        if (w) Guarded("posted work", w);
    }
}

void FrameLoop::FireTimers() {
    // Only timers that existed when the frame began can fire in it, so a
    // callback that schedules a zero delay waits for the next frame.
    const TimerId boundary = _nextTimerId;
    std::vector<Timer> keep;
    keep.reserve(_timers.size());
    _firing.clear();
    for (auto& t : _timers) {
        if (!t.callback) continue;
        if (t.id < boundary && IsDue(t)) {
            _firing.push_back(std::move(t));
        } else {
            keep.push_back(std::move(t));
        }
    }
    _timers.swap(keep);
    for (std::size_t i = 0; i < _firing.size(); ++i) {
        if (!_firing[i].callback) continue;  // cancelled by an earlier callback
        auto cb = std::move(_firing[i].callback);
        _firing[i].callback = nullptr;
        Guarded("a timer", cb);
    }
    _firing.clear();
}

void FrameLoop::RunTicks() {
    const auto snapshot = _ticks;
    for (const auto& slot : snapshot) {
        if (slot->alive && slot->fn) Guarded("a tick", [&] { slot->fn(_deltaTime); });
    }
}

void FrameLoop::Step(double dtSeconds) {
    if (dtSeconds < 0.0) dtSeconds = 0.0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(dtSeconds);
    _deltaTime = static_cast<float>(dtSeconds * _timeScale);
    _unscaledTime += dtSeconds;
    _time += dtSeconds * _timeScale;
    DrainPosted();
    FireTimers();
    RunTicks();
}

void FrameLoop::AdvanceFrames(int frames, double dtSeconds) {
    for (int i = 0; i < frames; ++i) Step(dtSeconds);
}

void FrameLoop::AdvanceTime(double ms, double frameMs) {
    if (frameMs <= 0.0) frameMs = 1000.0 / 60.0;
    // Target in absolute time so rounding never accumulates.
    const double target = _unscaledTime + ms / 1000.0;
    while (_unscaledTime < target - 1e-12) {
        const double dt = std::min(frameMs / 1000.0, target - _unscaledTime);
        Step(dt);
    }
}

void FrameLoop::Run(const std::function<bool()>& keepRunning) {
    using Clock = std::chrono::steady_clock;
    auto last = Clock::now();
    while (!_quitRequested && (!keepRunning || keepRunning())) {
        const auto frameStart = Clock::now();
        const double dt = std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        Step(dt);
        if (_targetFrameRate > 0) {
            const auto budget = std::chrono::duration<double>(1.0 / _targetFrameRate);
            const auto spent = Clock::now() - frameStart;
            if (spent < budget) {
                std::this_thread::sleep_for(std::chrono::duration_cast<std::chrono::nanoseconds>(budget - spent));
            }
        }
    }
}

void AssertMainThread(const char* what) {
    FrameLoop* loop = FrameLoop::Current();
    if (loop != nullptr && !loop->IsMainThread()) {
        std::fprintf(stderr, "%s must be used on the main thread\n", what);
        std::abort();
    }
}

}  // namespace Engine::Loop
