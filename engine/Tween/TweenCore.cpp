/*
 * Moves tweens along their timelines, writes their values and fires their callbacks. GotoElapsed
 * takes off the delay and calls Goto, which captures start values once, walks the loop boundaries
 * it crosses, applies the new position and handles completion. A sequence's Apply does the same
 * for its children through GotoElapsed, so nesting needs no separate path. Callbacks may move or
 * kill the tween that runs them; each such change raises generation, and the outer call stops when
 * its number is stale.
 */
#include "engine/Tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "engine/Log/Log.h"

namespace Engine::Tween::Detail {
namespace {

// Summed frame times drift by rounding; this much short of the end still ends.
constexpr double END_SLACK = 1e-7;

// t is not clamped, so overshooting eases go past the end: 0 to 10 at 1.1 gives 11.
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Lerp(const Vector2& a, const Vector2& b, float t) { return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t)}; }
Vector3 Lerp(const Vector3& a, const Vector3& b, float t) {
    return {Lerp(a.X, b.X, t), Lerp(a.Y, b.Y, t), Lerp(a.Z, b.Z, t)};
}
Color Lerp(const Color& a, const Color& b, float t) {
    return {Lerp(a.R, b.R, t), Lerp(a.G, b.G, t), Lerp(a.B, b.B, t), Lerp(a.A, b.A, t)};
}

// Shifts v by n whole distances for Incremental loops: from 10 to 15, v = 12 in loop 2 becomes 22.
float Offset(float v, float a, float b, int n) { return v + (b - a) * static_cast<float>(n); }
Vector2 Offset(const Vector2& v, const Vector2& a, const Vector2& b, int n) {
    return {Offset(v.X, a.X, b.X, n), Offset(v.Y, a.Y, b.Y, n)};
}
Vector3 Offset(const Vector3& v, const Vector3& a, const Vector3& b, int n) {
    return {Offset(v.X, a.X, b.X, n), Offset(v.Y, a.Y, b.Y, n), Offset(v.Z, a.Z, b.Z, n)};
}
Color Offset(const Color& v, const Color& a, const Color& b, int n) {
    return {Offset(v.R, a.R, b.R, n), Offset(v.G, a.G, b.G, n), Offset(v.B, a.B, b.B, n), Offset(v.A, a.A, b.A, n)};
}

// Brings the turn into -180..180 and returns an end angle that may leave 0..360. From 350 to 10
// the difference -340 becomes 20, so the target is 370.
float Shortest(float from, float to) {
    float d = std::fmod(to - from, 360.0F);
    if (d > 180.0F) d -= 360.0F;
    if (d < -180.0F) d += 360.0F;
    return from + d;
}

template <typename F>
void Guard(const char* what, F& f) {
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("[Tween] ") + what + " threw: " + e.what());
    } catch (...) {
        Log::Error(std::string("[Tween] ") + what + " threw an unknown exception");
    }
}

// From a copy: the callback may replace or drop itself while it runs.
void Fire(const char* what, const std::function<void()>& f) {
    auto copy = f;
    Guard(what, copy);
}

}  // namespace

double TweenCore::FullDuration() const {
    // Zero length wins over endless looping, so such a tween completes at its first Goto.
    if (duration <= 0.0) return 0.0;
    return loops < 0 ? INFINITE : duration * loops;
}

int TweenCore::CycleOf(double pos) const {
    if (duration <= 0.0) return 0;
    const double full = FullDuration();
    // The very end belongs to the last loop, not to one after it. With three loops of 2 s,
    // position 4 is in loop 2 and so is 6.
    if (pos >= full) return std::max(loops, 1) - 1;
    return static_cast<int>(std::floor(pos / duration));
}

double TweenCore::CycleElapsed() const {
    if (duration <= 0.0) return 0.0;
    return std::clamp(position - CycleOf(position) * duration, 0.0, duration);
}

float TweenCore::Eased(double t) const {
    // A tween without length counts as fully progressed, so it writes its end value.
    const float p = duration > 0.0 ? static_cast<float>(t / duration) : 1.0F;
    if (curve) return curve->Evaluate(p);
    return Evaluate(ease, p);
}

void TweenCore::GotoElapsed(double e) {
    if (killed) return;
    e = std::max(0.0, e);
    elapsed = e;
    // The delay only holds back the first start. A started tween moved back into its delay goes to
    // position 0 instead.
    if (e < delay && !started) return;
    const double full = FullDuration();
    double pos = std::clamp(e - delay, 0.0, full);
    // Snapping to the exact end lets the completion test in Goto succeed.
    if (pos >= full - END_SLACK) pos = full;
    Goto(pos);
}

void TweenCore::Goto(double newPos) {
    // A child whose object died stays where it is and calls nobody.
    if (LinkDead()) return;
    // Makes any Goto already running further up the stack stale.
    const unsigned seen = ++generation;
    if (!started) {
        // Set before Capture and OnStart, so a callback that moves the tween does not start it
        // again.
        started = true;
        Capture();
        if (onStart) Fire("OnStart", onStart);
        if (!StillCurrent(seen)) return;
    }
    // applied lets the first write happen even though position already reads 0.
    if (applied && newPos == position) return;
    const double prev = position;
    position = newPos;
    const bool firstApply = !applied;
    applied = true;
    auto localOf = [&](double pos, int cycle) {
        double t = duration > 0.0 ? std::clamp(pos - cycle * duration, 0.0, duration) : 0.0;
        // Odd yoyo loops run backwards: with a duration of 2, position 2.5 is 0.5 into loop 1 and
        // shows 1.5.
        if (loopType == LoopType::Yoyo && (cycle % 2) == 1) t = duration - t;
        return t;
    };
    const int newCycle = CycleOf(newPos);
    if (newPos >= prev) {
        // Shows the end of each loop passed, so a long frame skips no step. With a duration of 1,
        // going from 0.2 to 2.5 finishes loops 0 and 1 before 0.5 of loop 2 is applied.
        for (int c = firstApply ? 0 : CycleOf(prev); c < newCycle; ++c) {
            if (!Apply(localOf((c + 1) * duration, c), c) || !StillCurrent(seen)) return;
            completedLoops = c + 1;
            if (onStepComplete) Fire("OnStepComplete", onStepComplete);
            if (!StillCurrent(seen)) return;
        }
    }
    if (!Apply(localOf(newPos, newCycle), newCycle) || !StillCurrent(seen)) return;
    if (onUpdate) Guard("OnUpdate", onUpdate);
    if (!StillCurrent(seen)) return;
    const double full = FullDuration();
    if (newPos >= full && !completed) {
        // Set before the callbacks, so a Kill from OnComplete still gives the waiters true.
        completed = true;
        completedLoops = std::max(loops, 1);
        if (onStepComplete && duration > 0.0) Fire("OnStepComplete", onStepComplete);
        if (!StillCurrent(seen)) return;
        if (onComplete) Fire("OnComplete", onComplete);
        if (!StillCurrent(seen)) return;
        ResolveWaiters(true);
    } else if (newPos < full) {
        // Moving back from the end lets the tween complete again, as children of a yoyo sequence
        // do.
        completed = false;
    }
}

void TweenCore::Complete() {
    if (killed || completed) return;
    // Makes the current loop the last one: a duration of 2 at position 5 gives 3 loops and an end
    // at 6.
    if (loops < 0) loops = CycleOf(position) + 1;
    const double full = FullDuration();
    elapsed = delay + full;
    Goto(full);
}

void TweenCore::Kill(bool withCallbacks) {
    if (killed) return;
    // Set before anything is called, so a Kill from inside OnKill returns at once.
    killed = true;
    ++generation;
    KillChildren();
    if (withCallbacks && onKill) Fire("OnKill", onKill);
    ResolveWaiters(completed);
    // The callbacks stay until the manager drops the tween: one of them may be
    // running now (a tween that kills itself from OnUpdate).
}

// started and the captured start value stay, so a replay neither fires OnStart nor reads the
// getter again.
void TweenCore::Rewind() {
    if (!started) return;
    ++generation;
    elapsed = 0.0;
    position = 0.0;
    completed = false;
    completedLoops = 0;
    Apply(0.0, 0);
}

void TweenCore::ResolveWaiters(bool completedNormally) {
    if (waiters.empty()) return;
    // Taken out first, so a resumed coroutine that awaits again cannot change the list being
    // walked.
    auto list = std::move(waiters);
    waiters.clear();
    auto self = shared_from_this();  // a resumed coroutine may drop the last owner
    for (auto& w : list) {
        w->registration.Dispose();
        w->source.TrySetResult(completedNormally);
    }
}

template <typename T>
void ValueCore<T>::Capture() {
    // A fixed start value wins over the getter, which is not called once the linked object is
    // gone.
    if (!hasFrom && getter && !LinkDead()) from = getter();
    hasFrom = true;
    if (!shortestRotation) return;
    if constexpr (std::is_same_v<T, Vector3>) {
        to = {Shortest(from.X, to.X), Shortest(from.Y, to.Y), Shortest(from.Z, to.Z)};
    } else if constexpr (std::is_same_v<T, float>) {
        to = Shortest(from, to);
    }
}

template <typename T>
bool ValueCore<T>::Apply(double t, int cycle) {
    // Still true without a write, so time and callbacks go on.
    if (!setter || LinkDead()) return true;
    T v = Lerp(from, to, Eased(t));
    if (loopType == LoopType::Incremental && cycle > 0) v = Offset(v, from, to, cycle);
    setter(v);
    return true;
}

// The template bodies live here, so another value type needs its own line, plus Lerp and Offset
// overloads.
template class ValueCore<float>;
template class ValueCore<Vector2>;
template class ValueCore<Vector3>;
template class ValueCore<Color>;

bool SequenceCore::Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
    if (started) {
        Log::Error("[Tween] a sequence cannot change after it started");
        return false;
    }
    if (tween) {
        if (tween->parent != nullptr || tween->started || tween->killed) {
            Log::Error("[Tween] a tween joins one sequence, before it starts");
            return false;
        }
        if (tween->loops < 0) {
            Log::Error("[Tween] a tween looping forever cannot be nested; it plays once");
            tween->loops = 1;
        }
        tween->parent = this;
    }
    at = std::max(0.0, at);
    // Read before the tween is moved into its entry.
    const double length = tween ? tween->TotalLength() : 0.0;
    // upper_bound places an entry after those with the same start, so ties run in the order they
    // were added.
    auto pos = std::upper_bound(_entries.begin(), _entries.end(), at,
                                [](double t, const Entry& e) { return t < e.start; });
    if (tween) lastStart = at;
    _entries.insert(pos, Entry{at, std::move(tween), std::move(callback)});
    duration = std::max(duration, at + length);
    return true;
}

void SequenceCore::ShiftAll(double by) {
    for (auto& e : _entries) e.start += by;
    lastStart += by;
    duration += by;
}

bool SequenceCore::Apply(double t, int cycle) {
    const unsigned seen = generation;
    // The ease bends the sequence's own time. Plain Linear skips this, which also keeps t in
    // double precision.
    if (ease != Ease::Linear || curve) t = static_cast<double>(Eased(t)) * duration;
    bool inclusive = false;
    if (_cycle < 0) {
        inclusive = true;
        // A yoyo loop carries on from the turning point instead, so a callback right at the turn
        // fires once.
        _local = 0.0;
    } else if (cycle != _cycle && loopType != LoopType::Yoyo) {
        // A new loop replays from the start: children go back in reverse order,
        // so each writes the value it found when it first started.
        for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
            if (it->tween) it->tween->Rewind();
        }
        if (!StillCurrent(seen)) return false;
        _local = 0.0;
        inclusive = true;
    }
    _cycle = cycle;
    // Stored before Advance, so a callback that moves the sequence starts from the new place.
    const double from = _local;
    _local = t;
    return Advance(from, t, inclusive, seen);
}

bool SequenceCore::Advance(double a, double b, bool inclusiveStart, unsigned seen) {
    if (b >= a) {
        for (std::size_t i = 0; i < _entries.size(); ++i) {
            const Entry& e = _entries[i];
            if (e.callback) {
                // Forward takes a < start <= b and backward b <= start < a, so a callback fires
                // once per crossing. The inclusive start adds those at 0.
                if ((inclusiveStart ? a <= e.start : a < e.start) && e.start <= b) {
                    auto cb = e.callback;  // the entry list may not outlive the call
                    Guard("a sequence callback", cb);
                }
            } else if (b >= e.start) {
                auto child = e.tween;
                // Capped at the child's length, so a long step still lands it on its end; a child
                // already there does nothing.
                child->GotoElapsed(std::min(b - e.start, child->TotalLength()));
            }
            if (!StillCurrent(seen)) return false;
        }
    } else {
        // Backward runs in reverse order, so overlapping tweens undo the later one first, and
        // unstarted children stay unstarted.
        for (std::size_t i = _entries.size(); i-- > 0;) {
            const Entry& e = _entries[i];
            if (e.callback) {
                if (b <= e.start && e.start < a) {
                    auto cb = e.callback;
                    Guard("a sequence callback", cb);
                }
            } else if (a >= e.start && e.tween->started) {
                auto child = e.tween;
                child->GotoElapsed(std::clamp(b - e.start, 0.0, child->TotalLength()));
            }
            if (!StillCurrent(seen)) return false;
        }
    }
    return true;
}

void SequenceCore::Rewind() {
    if (!started) return;
    for (auto it = _entries.rbegin(); it != _entries.rend(); ++it) {
        if (it->tween) it->tween->Rewind();
    }
    ++generation;
    elapsed = 0.0;
    position = 0.0;
    completed = false;
    completedLoops = 0;
    _local = 0.0;
    // Marks the next Apply as the first, so callbacks at 0 fire again.
    _cycle = -1;
    applied = false;
}

void SequenceCore::KillChildren() {
    auto entries = std::move(_entries);
    _entries.clear();
    for (auto& e : entries) {
        if (!e.tween) continue;
        e.tween->Kill(false);
        // The pointer is raw, so a child still held elsewhere must not keep it.
        e.tween->parent = nullptr;
    }
}

}  // namespace Engine::Tween::Detail
