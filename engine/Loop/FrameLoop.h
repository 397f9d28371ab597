#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <atomic>
#include <thread>
#include <vector>

#include "engine/Reactive/Event.h"

namespace Engine::Loop {

class WorkerPool;

using TimerId = std::uint64_t;
using TickId = std::uint64_t;

enum class TimeBase { Scaled, Unscaled };

// The main-thread frame loop: time, per-frame ticks, timers and a dispatcher
// for work posted from other threads. With a manual clock, time moves only
// through Step / AdvanceFrames / AdvanceTime, so tests are deterministic.
class FrameLoop {
public:
    explicit FrameLoop(bool manualClock = false);
    ~FrameLoop();
    FrameLoop(const FrameLoop&) = delete;
    FrameLoop& operator=(const FrameLoop&) = delete;

    // The loop the game runs on; set once by the app or by a test fixture.
    static FrameLoop* Current();
    static void SetCurrent(FrameLoop* loop);
    // The loop that must exist; a missing loop is a programming error.
    static FrameLoop& Main();

    bool IsMainThread() const;
    bool IsManualClock() const { return _manual; }

    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    double TimeOf(TimeBase base) const { return base == TimeBase::Scaled ? _time : _unscaledTime; }
    float DeltaTime() const { return _deltaTime; }
    float UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    std::uint64_t FrameCount() const { return _frameCount; }
    float TimeScale() const { return _timeScale; }
    void SetTimeScale(float scale) { _timeScale = scale < 0.0F ? 0.0F : scale; }
    int TargetFrameRate() const { return _targetFrameRate; }
    void SetTargetFrameRate(int fps) { _targetFrameRate = fps; }

    // Runs every frame after the timers, in the order added.
    TickId AddTick(std::function<void(float deltaTime)> tick);
    void RemoveTick(TickId id);
    std::size_t TickCount() const { return _ticks.size() - _removedTicks; }

    // Fires once `seconds` from now in the given time base. Timers that fall
    // due on the same frame fire in the order they were scheduled.
    TimerId ScheduleAfter(double seconds, TimeBase base, std::function<void()> callback);
    // Fires on the next frame.
    TimerId ScheduleNextFrame(std::function<void()> callback);
    // Calls back on every frame from the next on until the callback answers true or
    // the timer is cancelled. Among a frame's timers it fires where a timer scheduled
    // at its previous call would.
    TimerId ScheduleEveryFrame(std::function<bool()> callback);
    // False when the timer already fired or was cancelled.
    bool CancelTimer(TimerId id);
    std::size_t PendingTimerCount() const;

    // Thread-safe: the callback runs on the main thread at the start of the next frame.
    void Post(std::function<void()> work);

    // Background threads owned by this loop, started on first use and joined
    // when the loop is destroyed. Thread-safe.
    WorkerPool& Workers();
    // Jobs queued or running on the workers (0 when none were ever started).
    std::size_t PendingWorkerJobs();
    // Manual clock: waits until the workers are idle, then steps one frame.
    void StepAfterWorkers(double dtSeconds);

    // One frame that moved the unscaled clock by dtSeconds.
    void Step(double dtSeconds);
    void AdvanceFrames(int frames, double dtSeconds = 1.0 / 60.0);
    // Frames of frameMs until ms have passed; the last frame is shortened so
    // deadlines land exactly.
    void AdvanceTime(double ms, double frameMs = 1000.0 / 60.0);

    // Real-time loop at the target frame rate until keepRunning says false
    // or Quit() is called.
    void Run(const std::function<bool()>& keepRunning = {});
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    // Application lifecycle, raised by the window backend or by tests.
    Reactive::Event<bool> OnApplicationPause;
    Reactive::Event<bool> OnApplicationFocus;
    Reactive::Event<> OnApplicationQuit;
    void RaisePause(bool paused) { OnApplicationPause.Raise(paused); }
    void RaiseFocus(bool focused) { OnApplicationFocus.Raise(focused); }
    void RaiseQuit() { OnApplicationQuit.Raise(); }

private:
    struct Timer {
        TimerId id = 0;                  // 0: a free slot
        std::uint32_t generation = 0;    // bumped at every reuse of the slot
        int heap = -1;                   // index into _deadlines for a deadline timer
        bool running = false;            // its every-frame callback is being called
        std::function<void()> callback;  // one-shot timers
        std::function<bool()> poll;      // every-frame timers; answers true when done
    };
    // A timer's place in the firing order; re-armed every-frame timers take a new one.
    struct Armed {
        std::uint64_t order;
        TimerId id;
    };
    struct Deadline {
        double at;
        std::uint64_t order;
        TimerId id;
        // Heap order: the earliest deadline on top.
        bool operator<(const Deadline& other) const {
            return at != other.at ? at > other.at : order > other.order;
        }
    };
    struct TickSlot {
        TickId id;
        std::function<void(float)> fn;
        bool alive = true;
    };

    bool IsDue(TimeBase base, double deadline) const;
    void DrainPosted();
    void CollectDue(std::vector<Armed>& batch);
    void FireTimers();
    void FireEveryFrame(Timer& timer);
    void RunTicks();
    Timer& NewTimer();
    Timer* Find(TimerId id);
    void Free(Timer& timer);

    bool _manual;
    std::thread::id _mainThread;
    double _time = 0.0;
    double _unscaledTime = 0.0;
    float _deltaTime = 0.0F;
    float _unscaledDeltaTime = 0.0F;
    float _timeScale = 1.0F;
    int _targetFrameRate = 60;
    std::uint64_t _frameCount = 0;
    bool _quitRequested = false;

    // Pending timers in reusable slots; an id names its slot and the slot's generation,
    // so a lookup is an index and a stale id finds nothing. Deadlines sit in a heap per
    // time base and frame timers in a list in arming order, so a frame looks only at
    // timers that are due. A cancelled deadline leaves its heap entry behind until it
    // comes up or the heap is compacted. Slots live in fixed chunks, so one stays in
    // place while its callback runs and schedules more.
    static constexpr std::size_t SLOTS_PER_CHUNK = 256;
    Timer& Slot(std::uint64_t index) { return _chunks[index / SLOTS_PER_CHUNK][index % SLOTS_PER_CHUNK]; }
    std::vector<std::unique_ptr<Timer[]>> _chunks;
    std::size_t _slotCount = 0;
    std::vector<std::uint32_t> _freeSlots;
    std::size_t _pendingTimers = 0;
    std::vector<Deadline> _deadlines[2];
    std::size_t _liveDeadlines[2] = {0, 0};
    std::vector<Armed> _byFrame;
    std::size_t _byFrameDue = 0;  // the first ones, armed before this frame began
    std::vector<Armed> _batchBuffer;  // reused by FireTimers
    std::uint64_t _nextOrder = 1;

    std::vector<std::shared_ptr<TickSlot>> _ticks;
    TickId _nextTickId = 1;
    int _runningTicks = 0;         // RunTicks depth: removals are then only marked
    std::size_t _removedTicks = 0;  // marked, still in _ticks

    std::mutex _postMutex;
    std::vector<std::function<void()>> _posted;
    std::atomic<bool> _hasPosted{false};  // lets a frame skip the lock when nothing was posted

    std::mutex _workersMutex;
    std::unique_ptr<WorkerPool> _workers;
};

// Makes a loop current for a scope (tests, the app's main).
class ScopedCurrentLoop {
public:
    explicit ScopedCurrentLoop(FrameLoop& loop) : _previous(FrameLoop::Current()) { FrameLoop::SetCurrent(&loop); }
    ~ScopedCurrentLoop() { FrameLoop::SetCurrent(_previous); }
    ScopedCurrentLoop(const ScopedCurrentLoop&) = delete;
    ScopedCurrentLoop& operator=(const ScopedCurrentLoop&) = delete;

private:
    FrameLoop* _previous;
};

// The calling thread. Out of line on purpose: Clang treats the thread id as a
// constant within a function and reuses it after a coroutine has moved to
// another thread; ask here after any co_await that may switch threads.
std::thread::id CurrentThreadId();

// Asserts that main-thread state is touched on the main thread.
void AssertMainThread(const char* what);

}  // namespace Engine::Loop
