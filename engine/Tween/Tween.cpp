/*
 * Implements the handles through which game code sets up, steers and awaits tweens. Each call
 * locks the weak pointer, which keeps the core alive for the call, and does nothing or returns a
 * zero value when the core is gone. Settings go straight into the core, while ending a tween goes
 * through its manager. The Sequence methods work out a start time and leave the insertion to
 * SequenceCore, which refuses changes after the start.
 */
#include "engine/Tween/Tween.h"

#include "engine/Tween/TweenCore.h"
#include "engine/Tween/TweenManager.h"

namespace Engine::Tween {

bool Tween::IsActive() const {
    auto c = Lock();
    return c && !c->killed;
}

bool Tween::IsPlaying() const {
    auto c = Lock();
    return c && !c->killed && !c->paused;
}

// False once the core is gone, even if the tween had completed; use AwaitCompletion to learn how
// it ended.
bool Tween::IsComplete() const {
    auto c = Lock();
    return c && c->completed;
}

float Tween::Duration() const {
    auto c = Lock();
    return c ? static_cast<float>(c->duration) : 0.0F;
}

float Tween::Elapsed() const {
    auto c = Lock();
    return c ? static_cast<float>(c->CycleElapsed()) : 0.0F;
}

float Tween::ElapsedPercentage() const {
    auto c = Lock();
    if (!c) return 0.0F;
    // A zero duration has no share to compute, so it reads 0 until completion and 1 after. Three
    // loops of 2 s at their end give 2 / 2 = 1, not 0.
    return c->duration > 0.0 ? static_cast<float>(c->CycleElapsed() / c->duration) : (c->completed ? 1.0F : 0.0F);
}

int Tween::CompletedLoops() const {
    auto c = Lock();
    return c ? c->completedLoops : 0;
}

// Forms the whole body of a setter, with the locked core as c. A comma outside parentheses in the
// argument would split it in two.
#define RAMFOLD_TWEEN_SET(body)  \
    if (auto c = Lock()) {       \
        body;                    \
    }                            \
    return *this

Tween& Tween::SetEase(Ease ease) {
    // Eased prefers a curve over the ease, so an earlier curve has to go or it would still win.
    RAMFOLD_TWEEN_SET(c->ease = ease; c->curve.reset());
}
Tween& Tween::SetEase(AnimationCurve curve) {
    RAMFOLD_TWEEN_SET(c->curve = std::make_shared<const AnimationCurve>(std::move(curve)));
}
Tween& Tween::SetDelay(float seconds) {
    // Sequence::Append and its siblings measure delay and loops when the tween is added, so set
    // both before that.
    RAMFOLD_TWEEN_SET(if (!c->started) c->delay = seconds > 0.0F ? seconds : 0.0F);
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    RAMFOLD_TWEEN_SET(if (!c->started) {
        // Any negative count becomes -1 and 0 becomes 1, so -5 loops forever and 0 plays once.
        c->loops = loops < 0 ? -1 : (loops == 0 ? 1 : loops);
        c->loopType = type;
    });
}
Tween& Tween::SetId(TweenId id) { RAMFOLD_TWEEN_SET(c->id = std::move(id)); }
Tween& Tween::SetTarget(TargetId target) { RAMFOLD_TWEEN_SET(c->target = target); }
Tween& Tween::SetLink(std::weak_ptr<const void> object) {
    // The flag tells "no link" from "link died", since an empty weak pointer also reports expired.
    RAMFOLD_TWEEN_SET(c->link = std::move(object); c->hasLink = true);
}
Tween& Tween::SetUpdate(Loop::TimeBase base) { RAMFOLD_TWEEN_SET(c->timeBase = base); }
Tween& Tween::SetSpeed(float speed) { RAMFOLD_TWEEN_SET(c->speed = speed > 0.0F ? speed : 0.0F); }
Tween& Tween::OnStart(std::function<void()> cb) { RAMFOLD_TWEEN_SET(c->onStart = std::move(cb)); }
Tween& Tween::OnUpdate(std::function<void()> cb) { RAMFOLD_TWEEN_SET(c->onUpdate = std::move(cb)); }
Tween& Tween::OnStepComplete(std::function<void()> cb) { RAMFOLD_TWEEN_SET(c->onStepComplete = std::move(cb)); }
Tween& Tween::OnComplete(std::function<void()> cb) { RAMFOLD_TWEEN_SET(c->onComplete = std::move(cb)); }
Tween& Tween::OnKill(std::function<void()> cb) { RAMFOLD_TWEEN_SET(c->onKill = std::move(cb)); }

#undef RAMFOLD_TWEEN_SET

// A nested tween takes its time from its sequence, so only a top-level one can be paused, resumed,
// killed or completed by its handle.
void Tween::Pause() {
    if (auto c = Lock(); c && c->parent == nullptr) c->paused = true;
}

void Tween::Play() {
    if (auto c = Lock(); c && c->parent == nullptr) c->paused = false;
}

void Tween::Kill(bool complete) {
    auto c = Lock();
    if (c && c->parent == nullptr && c->manager != nullptr) c->manager->KillCore(c, complete);
}

void Tween::Complete() {
    auto c = Lock();
    if (c && c->parent == nullptr && c->manager != nullptr) c->manager->CompleteCore(c);
}

Tasks::Task<bool> Tween::AwaitCompletion(Tasks::CancellationToken token) const {
    auto c = Lock();
    if (!c || c->killed) return Tasks::FromResult(c && c->completed);
    auto waiter = std::make_shared<Detail::Waiter>();
    c->waiters.push_back(waiter);
    Tasks::Task<bool> task = waiter->source.GetTask();
    if (token.CanBeCanceled()) {
        // Weak pointers, because the core owns the waiter, which owns this registration; strong
        // ones would form a cycle.
        std::weak_ptr<Detail::TweenCore> weakCore = c;
        std::weak_ptr<Detail::Waiter> weakWaiter = waiter;
        waiter->registration = token.Register([weakCore, weakWaiter] {
            // Cancel before the kill, because TweenCore::Kill hands the remaining waiters an
            // ordinary result.
            if (auto w = weakWaiter.lock()) w->source.TrySetCanceled();
            auto core = weakCore.lock();
            if (!core) return;
            // The top-level tween ends with its waiter; a nested one belongs to its sequence.
            while (core->parent != nullptr) core = core->parent->shared_from_this();
            if (core->manager != nullptr) core->manager->KillCore(core, false);
        });
    }
    return task;
}

Sequence& Sequence::Append(const Tween& tween) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    auto t = tween.Lock();
    // Appending 1 s and then 2 s starts them at 0 and 1 and makes the duration 3. A sequence
    // cannot contain itself.
    if (s && t && t != s) s->Add(s->duration, t, nullptr);
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    auto t = tween.Lock();
    if (s && t && t != s) s->Add(s->lastStart, t, nullptr);
    return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    auto t = tween.Lock();
    if (s && t && t != s) s->Add(atSeconds, t, nullptr);
    return *this;
}

Sequence& Sequence::Prepend(const Tween& tween) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    auto t = tween.Lock();
    if (!s || !t || t == s || s->started || t->parent != nullptr || t->started) return *this;
    // The gap is opened first, then filled at 0. With entries at 0 and 1 and a duration of 3, a 2
    // s tween moves them to 2 and 3 and the duration to 5. A following Join lines up with the
    // prepended tween.
    s->ShiftAll(t->TotalLength());
    s->Add(0.0, t, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    // Adds no entry: the next Append simply starts later, and a trailing interval keeps the
    // sequence running.
    if (s && !s->started && seconds > 0.0F) s->duration += seconds;
    return *this;
}

Sequence& Sequence::PrependInterval(float seconds) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    if (s && !s->started && seconds > 0.0F) s->ShiftAll(seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    if (s && callback) s->Add(s->duration, nullptr, std::move(callback));
    return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    auto s = std::static_pointer_cast<Detail::SequenceCore>(Lock());
    if (s && callback) s->Add(atSeconds, nullptr, std::move(callback));
    return *this;
}

}  // namespace Engine::Tween
