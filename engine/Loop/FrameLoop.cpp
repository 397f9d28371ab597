#include "engine/Loop/FrameLoop.h"

#include "engine/Log/Log.h"
#include "engine/Loop/WorkerPool.h"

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
        auto chunks = std::move(_chunks);
        auto ticks = std::move(_ticks);
        std::vector<std::function<void()>> posted;
        {
            std::lock_guard lock(_postMutex);
            posted.swap(_posted);
        }
        _chunks.clear();
        _slotCount = 0;
        _freeSlots.clear();
        _pendingTimers = 0;
        for (auto& d : _deadlines) d.clear();
        _liveDeadlines[0] = _liveDeadlines[1] = 0;
        _byFrame.clear();
        _byFrameDue = 0;
        _ticks.clear();
        _removedTicks = 0;
        if (chunks.empty() && ticks.empty() && posted.empty()) break;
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
        if ((*it)->id != id || !(*it)->alive) continue;
        (*it)->alive = false;
        // While ticks run the list stays as it is; RunTicks sweeps it afterwards.
        if (_runningTicks > 0) {
            ++_removedTicks;
        } else {
            _ticks.erase(it);
        }
        return;
    }
}

namespace {
std::size_t BaseIndex(TimeBase base) { return base == TimeBase::Scaled ? 0 : 1; }
constexpr std::uint64_t SLOT_BITS = 32;
constexpr std::uint64_t SLOT_MASK = (std::uint64_t{1} << SLOT_BITS) - 1;
}  // namespace

FrameLoop::Timer& FrameLoop::NewTimer() {
    std::uint32_t slot = 0;
    if (!_freeSlots.empty()) {
        slot = _freeSlots.back();
        _freeSlots.pop_back();
    } else {
        if (_slotCount % SLOTS_PER_CHUNK == 0) _chunks.push_back(std::make_unique<Timer[]>(SLOTS_PER_CHUNK));
        slot = static_cast<std::uint32_t>(_slotCount++);
    }
    Timer& timer = Slot(slot);
    ++timer.generation;  // never 0, so an id is never 0
    if (timer.generation == 0) ++timer.generation;
    timer.id = (static_cast<std::uint64_t>(timer.generation) << SLOT_BITS) | slot;
    ++_pendingTimers;
    return timer;
}

FrameLoop::Timer* FrameLoop::Find(TimerId id) {
    const std::uint64_t slot = id & SLOT_MASK;
    if (id == 0 || slot >= _slotCount) return nullptr;
    Timer& timer = Slot(slot);
    return timer.id == id ? &timer : nullptr;
}

// The caller has moved the callbacks out, so what they hold dies outside the loop's books.
void FrameLoop::Free(Timer& timer) {
    if (timer.heap >= 0) --_liveDeadlines[timer.heap];
    const auto slot = static_cast<std::uint32_t>(timer.id & SLOT_MASK);
    timer.id = 0;
    timer.heap = -1;
    timer.running = false;
    timer.callback = nullptr;
    timer.poll = nullptr;
    --_pendingTimers;
    _freeSlots.push_back(slot);
}

TimerId FrameLoop::ScheduleAfter(double seconds, TimeBase base, std::function<void()> callback) {
    Timer& timer = NewTimer();
    const std::size_t index = BaseIndex(base);
    timer.heap = static_cast<int>(index);
    timer.callback = std::move(callback);
    ++_liveDeadlines[index];
    auto& heap = _deadlines[index];
    heap.push_back(Deadline{TimeOf(base) + (seconds > 0.0 ? seconds : 0.0), _nextOrder++, timer.id});
    std::push_heap(heap.begin(), heap.end());
    return timer.id;
}

TimerId FrameLoop::ScheduleNextFrame(std::function<void()> callback) {
    Timer& timer = NewTimer();
    timer.callback = std::move(callback);
    _byFrame.push_back(Armed{_nextOrder++, timer.id});
    return timer.id;
}

TimerId FrameLoop::ScheduleEveryFrame(std::function<bool()> callback) {
    Timer& timer = NewTimer();
    timer.poll = std::move(callback);
    _byFrame.push_back(Armed{_nextOrder++, timer.id});
    return timer.id;
}

bool FrameLoop::CancelTimer(TimerId id) {
    Timer* timer = Find(id);
    if (timer == nullptr) return false;
    if (timer->running) {
        // Its callback is on the stack: FireEveryFrame drops it once it returns.
        timer->id = 0;
        return true;
    }
    // The callback's captures die here, after the slot is free, so whatever they
    // cancel or schedule while dying sees a consistent loop.
    auto callback = std::move(timer->callback);
    auto poll = std::move(timer->poll);
    const int heap = timer->heap;
    Free(*timer);
    // A cancelled deadline stays in its heap until it comes up; long delays that are
    // cancelled over and over would pile up, so the heap is rebuilt once mostly stale.
    if (heap >= 0) {
        auto& entries = _deadlines[heap];
        if (entries.size() > 2 * _liveDeadlines[heap] + 64) {
            std::erase_if(entries, [this](const Deadline& d) { return Find(d.id) == nullptr; });
            std::make_heap(entries.begin(), entries.end());
        }
    }
    return true;
}

std::size_t FrameLoop::PendingTimerCount() const {
    std::size_t cancelledRunning = 0;  // cancelled from inside their own callback
    for (std::size_t i = 0; i < _slotCount; ++i) {
        const Timer& t = _chunks[i / SLOTS_PER_CHUNK][i % SLOTS_PER_CHUNK];
        cancelledRunning += t.running && t.id == 0 ? 1 : 0;
    }
    return _pendingTimers - cancelledRunning;
}

void FrameLoop::Post(std::function<void()> work) {
    std::lock_guard lock(_postMutex);
    _posted.push_back(std::move(work));
    _hasPosted.store(true, std::memory_order_release);
}

bool FrameLoop::IsDue(TimeBase base, double deadline) const {
    // A nanosecond of slack absorbs the rounding of summed frame times.
    return TimeOf(base) + 1e-9 >= deadline;
}

void FrameLoop::DrainPosted() {
    if (!_hasPosted.load(std::memory_order_acquire)) return;
    std::vector<std::function<void()>> work;
    {
        std::lock_guard lock(_postMutex);
        work.swap(_posted);
        _hasPosted.store(false, std::memory_order_relaxed);
    }
    for (auto& w : work) {
        if (w) Guarded("posted work", w);
    }
}

void FrameLoop::CollectDue(std::vector<Armed>& batch) {
    const std::size_t due = std::min(_byFrameDue, _byFrame.size());
    _byFrameDue = 0;
    if (due == _byFrame.size()) {
        batch.swap(_byFrame);  // the usual case: every frame timer is due
    } else {
        batch.assign(_byFrame.begin(), _byFrame.begin() + static_cast<std::ptrdiff_t>(due));
        _byFrame.erase(_byFrame.begin(), _byFrame.begin() + static_cast<std::ptrdiff_t>(due));
    }
    const std::size_t fromFrames = batch.size();
    for (const TimeBase base : {TimeBase::Scaled, TimeBase::Unscaled}) {
        auto& heap = _deadlines[BaseIndex(base)];
        while (!heap.empty() && IsDue(base, heap.front().at)) {
            std::pop_heap(heap.begin(), heap.end());
            batch.push_back(Armed{heap.back().order, heap.back().id});
            heap.pop_back();
        }
    }
    // Frame timers come in arming order already; deadlines came by time. A batch is
    // short, and sorting it allocates nothing, unlike a merge.
    if (batch.size() > fromFrames && batch.size() > 1) {
        std::sort(batch.begin(), batch.end(), [](const Armed& a, const Armed& b) { return a.order < b.order; });
    }
}

void FrameLoop::FireTimers() {
    // Only timers that were due when the frame began fire in it, so a callback
    // that schedules a zero delay waits for the next frame.
    std::vector<Armed> batch;
    batch.swap(_batchBuffer);
    batch.clear();
    CollectDue(batch);
    for (const Armed& armed : batch) {
        Timer* timer = Find(armed.id);
        if (timer == nullptr) continue;  // cancelled, perhaps by an earlier callback
        if (timer->poll) {
            FireEveryFrame(*timer);
            continue;
        }
        auto cb = std::move(timer->callback);
        Free(*timer);
        Guarded("a timer", cb);
    }
    batch.clear();
    if (batch.capacity() > _batchBuffer.capacity()) batch.swap(_batchBuffer);
}

void FrameLoop::FireEveryFrame(Timer& timer) {
    // The slot stays where it is (chunks never move), so the
    // callback runs in place; a cancel meanwhile only clears the id.
    const TimerId id = timer.id;
    timer.running = true;
    bool done = true;  // a throwing callback is not called again
    Guarded("a timer", [&] { done = timer.poll(); });
    timer.running = false;
    if (timer.id != id || done) {
        timer.id = id;  // Free needs the slot's id
        auto poll = std::move(timer.poll);
        Free(timer);
        return;
    }
    _byFrame.push_back(Armed{_nextOrder++, id});
}

void FrameLoop::RunTicks() {
    // Ticks added meanwhile wait for the next frame; removed ones are swept afterwards.
    const std::size_t count = _ticks.size();
    ++_runningTicks;
    for (std::size_t i = 0; i < count; ++i) {
        TickSlot* slot = _ticks[i].get();
        if (slot->alive && slot->fn) Guarded("a tick", [&] { slot->fn(_deltaTime); });
    }
    --_runningTicks;
    if (_runningTicks == 0 && _removedTicks > 0) {
        std::erase_if(_ticks, [](const std::shared_ptr<TickSlot>& t) { return !t->alive; });
        _removedTicks = 0;
    }
}

void FrameLoop::Step(double dtSeconds) {
    if (dtSeconds < 0.0) dtSeconds = 0.0;
    ++_frameCount;
    _unscaledDeltaTime = static_cast<float>(dtSeconds);
    _deltaTime = static_cast<float>(dtSeconds * _timeScale);
    _unscaledTime += dtSeconds;
    _time += dtSeconds * _timeScale;
    // Frame timers armed by posted work belong to the next frame.
    _byFrameDue = _byFrame.size();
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
