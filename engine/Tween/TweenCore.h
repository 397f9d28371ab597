#pragma once

#include <functional>
#include <limits>
#include <memory>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenTypes.h"

namespace Engine::Tween {
class TweenManager;
}

namespace Engine::Tween::Detail {

class SequenceCore;

// One coroutine waiting for a tween's end.
struct Waiter {
    Tasks::TaskCompletionSource<bool> source;
    Tasks::CancellationRegistration registration;
};

// The state of one tween or sequence. Owned by the manager (top level) or by
// its sequence; handles only look at it through weak pointers.
class TweenCore : public std::enable_shared_from_this<TweenCore> {
public:
    static constexpr double INFINITE = std::numeric_limits<double>::infinity();

    virtual ~TweenCore() = default;

    // One loop, without the delay.
    double duration = 0.0;
    int loops = 1;  // -1: forever
    LoopType loopType = LoopType::Restart;
    double delay = 0.0;
    float speed = 1.0F;
    Ease ease = DEFAULT_EASE;
    std::shared_ptr<const AnimationCurve> curve;  // replaces the ease when set
    TweenId id;
    TargetId target = nullptr;
    std::weak_ptr<const void> link;
    bool hasLink = false;
    Loop::TimeBase timeBase = Loop::TimeBase::Scaled;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    double elapsed = 0.0;   // timeline time, delay included
    double position = 0.0;  // 0 .. FullDuration(), delay excluded
    bool started = false;
    bool applied = false;
    bool completed = false;
    bool killed = false;
    bool paused = false;
    int completedLoops = 0;
    SequenceCore* parent = nullptr;
    TweenManager* manager = nullptr;
    unsigned generation = 0;
    std::vector<std::shared_ptr<Waiter>> waiters;

    double FullDuration() const;
    // What the tween takes in a sequence: delay and every loop.
    double TotalLength() const { return delay + FullDuration(); }
    bool LinkDead() const { return hasLink && link.expired(); }
    int CycleOf(double pos) const;
    // Position inside the current loop, not mirrored by yoyo.
    double CycleElapsed() const;

    // Moves to timeline time e (delay included), firing callbacks on the way.
    void GotoElapsed(double e);
    // To the end of the last loop (the current loop's end when looping forever).
    void Complete();
    // Ends the tween; onKill only when withCallbacks. Waiters learn whether it completed.
    void Kill(bool withCallbacks);
    // Back to the start without callbacks (a restarting sequence replays its children).
    virtual void Rewind();

protected:
    // Takes start values on the first start.
    virtual void Capture() {}
    // Shows loop `cycle` at local time t (already mirrored for yoyo). False when a
    // callback moved or killed this tween, so the caller must stop.
    virtual bool Apply(double t, int cycle) = 0;
    virtual void KillChildren() {}
    float Eased(double t) const;
    bool StillCurrent(unsigned generationSeen) const { return !killed && generation == generationSeen; }

private:
    void Goto(double newPos);
    void ResolveWaiters(bool completedNormally);
};

// A property tween between two values of T.
template <typename T>
class ValueCore final : public TweenCore {
public:
    std::function<T()> getter;
    std::function<void(const T&)> setter;
    T from{};
    T to{};
    bool hasFrom = false;
    bool shortestRotation = false;

protected:
    void Capture() override;
    bool Apply(double t, int cycle) override;
};

// An empty stretch of time: intervals and delayed calls.
class IntervalCore final : public TweenCore {
protected:
    bool Apply(double, int) override { return true; }
};

class SequenceCore final : public TweenCore {
public:
    struct Entry {
        double start = 0.0;
        std::shared_ptr<TweenCore> tween;  // or
        std::function<void()> callback;
    };

    SequenceCore() { ease = Ease::Linear; }

    bool Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback);
    void ShiftAll(double by);
    double lastStart = 0.0;
    const std::vector<Entry>& Entries() const { return _entries; }
    void Rewind() override;

protected:
    bool Apply(double t, int cycle) override;
    void KillChildren() override;

private:
    bool Advance(double from, double to, bool inclusiveStart, unsigned generationSeen);
    std::vector<Entry> _entries;  // by start time, ties in insertion order
    double _local = 0.0;
    int _cycle = -1;
};

}  // namespace Engine::Tween::Detail
