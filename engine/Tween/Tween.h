#pragma once

#include <functional>
#include <memory>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"
#include "engine/Tween/TweenTypes.h"

namespace Engine::Tween {

namespace Detail {
class TweenCore;
}

// A handle to a tween made by a TweenManager; copies refer to the same tween.
// The manager owns it: a finished or killed tween is gone, and every call on
// its handles does nothing. Settings are made before the tween starts (the
// frame after it was made); callbacks run on the main thread inside the
// manager's tick and may kill anything, themselves included.
class Tween {
public:
    Tween() = default;

    // Neither finished nor killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    // One loop, without the delay.
    float Duration() const;
    // Time into the current loop and its share of the loop's duration.
    float Elapsed() const;
    float ElapsedPercentage() const;
    int CompletedLoops() const;

    Tween& SetEase(Ease ease);
    // The curve maps progress 0..1 to eased progress.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // -1 loops forever. A sequence's Incremental loops replay like Restart.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetId(TweenId id);
    Tween& SetTarget(TargetId target);
    // Killed without callbacks once the object is destroyed, so it never writes
    // into freed memory; inside a sequence it just stops writing.
    Tween& SetLink(std::weak_ptr<const void> object);
    template <typename T>
    Tween& SetLink(const std::shared_ptr<T>& object) {
        return SetLink(std::weak_ptr<const void>(std::static_pointer_cast<const void>(object)));
    }
    Tween& SetUpdate(Loop::TimeBase base);
    Tween& SetSpeed(float speed);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    // After every loop, the last one included.
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // When the tween ends in any way (after OnComplete when it completed).
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    // Ends the tween; with complete, it first jumps to its end (see Complete).
    void Kill(bool complete = false);
    // Jumps to the end value, fires what lies on the way (sequence callbacks,
    // OnComplete) and ends. A tween looping forever ends its current loop.
    void Complete();

    // Ends with true when the tween completes, false when it is killed first.
    // Cancelling the token kills the tween and ends the task cancelled.
    Tasks::Task<bool> AwaitCompletion(Tasks::CancellationToken token = {}) const;

    explicit operator bool() const { return IsActive(); }

protected:
    friend class TweenManager;
    friend class Sequence;
    explicit Tween(std::weak_ptr<Detail::TweenCore> core) : _core(std::move(core)) {}
    std::shared_ptr<Detail::TweenCore> Lock() const { return _core.lock(); }
    std::weak_ptr<Detail::TweenCore> _core;
};

// Tweens and callbacks on one timeline. Build it before it starts.
class Sequence : public Tween {
public:
    Sequence() = default;

    // At the end of the sequence.
    Sequence& Append(const Tween& tween);
    // At the start of what was added last.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(float atSeconds, const Tween& tween);
    // At the start, pushing everything else back.
    Sequence& Prepend(const Tween& tween);
    Sequence& AppendInterval(float seconds);
    Sequence& PrependInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

private:
    friend class TweenManager;
    explicit Sequence(std::weak_ptr<Detail::TweenCore> core) : Tween(std::move(core)) {}
};

}  // namespace Engine::Tween
