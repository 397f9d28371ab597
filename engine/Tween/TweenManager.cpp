/*
 * Builds tweens from getters, setters and end values, and advances them from one frame-loop tick.
 * A new core goes into _pending; the next Update moves it to _tweens, steps it, and sweeps out
 * what has been killed or taken into a parent. Calls that kill, complete, pause or query search
 * both lists, so a tween can be reached before its first tick. Callbacks may call back into the
 * manager, which is why new cores wait in _pending and matches are collected before they are acted
 * on.
 */
#include "engine/Tween/TweenManager.h"

#include <algorithm>

#include "engine/Tween/TweenCore.h"

namespace Engine::Tween {

TweenManager::TweenManager(Loop::FrameLoop& loop) : _loop(loop) {
    // The lambda captures this, so the tick must be removed before the manager goes away; the
    // destructor does that first.
    _tick = _loop.AddTick([this](float dt) { Update(dt, _loop.UnscaledDeltaTime()); });
}

TweenManager::~TweenManager() {
    _loop.RemoveTick(_tick);
    for (auto& list : {&_tweens, &_pending}) {
        // A core can outlive the manager through other shared owners, so its back pointer is
        // cleared rather than left dangling.
        for (auto& c : *list) c->manager = nullptr;
    }
}

Tween TweenManager::Adopt(std::shared_ptr<Detail::TweenCore> core) {
    core->manager = this;
    Tween handle(core);
    _pending.push_back(std::move(core));
    return handle;
}

// The To, FromTo and Rotate overloads all end here. With a null from the getter supplies the
// start; a non-null one is copied, so it may point at the caller's own parameter. With applyNow
// the setter runs inside this call, before any tick.
template <typename T>
Tween TweenManager::MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, const T* from, T to,
                              float duration, bool applyNow, bool shortest) {
    auto core = std::make_shared<Detail::ValueCore<T>>();
    core->getter = std::move(getter);
    core->setter = std::move(setter);
    core->to = to;
    // Zero, negative and NaN durations all fail the comparison and become 0: -2 gives 0, while 0.5
    // stays 0.5.
    core->duration = duration > 0.0F ? duration : 0.0F;
    core->shortestRotation = shortest;
    if (from != nullptr) {
        core->from = *from;
        core->hasFrom = true;
        if (applyNow && core->setter) core->setter(*from);
    }
    return Adopt(std::move(core));
}

Tween TweenManager::To(std::function<float()> g, std::function<void(float)> s, float to, float d) {
    return MakeValue<float>(std::move(g), std::move(s), nullptr, to, d, false, false);
}
Tween TweenManager::To(std::function<Vector2()> g, std::function<void(const Vector2&)> s, Vector2 to, float d) {
    return MakeValue<Vector2>(std::move(g), std::move(s), nullptr, to, d, false, false);
}
Tween TweenManager::To(std::function<Vector3()> g, std::function<void(const Vector3&)> s, Vector3 to, float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), nullptr, to, d, false, false);
}
Tween TweenManager::To(std::function<Color()> g, std::function<void(const Color&)> s, Color to, float d) {
    return MakeValue<Color>(std::move(g), std::move(s), nullptr, to, d, false, false);
}
Tween TweenManager::FromTo(std::function<void(float)> s, float from, float to, float d, bool now) {
    return MakeValue<float>(nullptr, std::move(s), &from, to, d, now, false);
}
Tween TweenManager::FromTo(std::function<void(const Vector2&)> s, Vector2 from, Vector2 to, float d, bool now) {
    return MakeValue<Vector2>(nullptr, std::move(s), &from, to, d, now, false);
}
Tween TweenManager::FromTo(std::function<void(const Vector3&)> s, Vector3 from, Vector3 to, float d, bool now) {
    return MakeValue<Vector3>(nullptr, std::move(s), &from, to, d, now, false);
}
Tween TweenManager::FromTo(std::function<void(const Color&)> s, Color from, Color to, float d, bool now) {
    return MakeValue<Color>(nullptr, std::move(s), &from, to, d, now, false);
}
Tween TweenManager::Rotate(std::function<Vector3()> g, std::function<void(const Vector3&)> s, Vector3 to, float d) {
    return MakeValue<Vector3>(std::move(g), std::move(s), nullptr, to, d, false, true);
}

Tween TweenManager::Interval(float seconds) {
    auto core = std::make_shared<Detail::IntervalCore>();
    core->duration = seconds > 0.0F ? seconds : 0.0F;
    core->ease = Ease::Linear;
    return Adopt(std::move(core));
}

// A sequence of an interval followed by the callback, so the delay can be paused or killed like
// other tweens.
Tween TweenManager::DelayedCall(float seconds, std::function<void()> callback) {
    Sequence s = CreateSequence();
    s.AppendInterval(seconds).AppendCallback(std::move(callback));
    return s;
}

Sequence TweenManager::CreateSequence() {
    auto core = std::make_shared<Detail::SequenceCore>();
    core->manager = this;
    Sequence handle(core);
    _pending.push_back(std::move(core));
    return handle;
}

void TweenManager::CompleteCore(const std::shared_ptr<Detail::TweenCore>& core) {
    // A core with a parent is driven by that parent, so direct calls on it are ignored here and in
    // KillCore.
    if (core->killed || core->parent != nullptr) return;
    core->Complete();
    // Complete() may leave completed false; such a tween is not killed and goes on ticking.
    if (core->completed) core->Kill(true);
}

void TweenManager::KillCore(const std::shared_ptr<Detail::TweenCore>& core, bool complete) {
    if (core->killed || core->parent != nullptr) return;
    if (complete) core->Complete();
    core->Kill(true);
}

// Returns how many matched, not how many changed: pausing an already paused tween still counts.
// The shared pointers in found keep each core alive while the actions run. An action may meet a
// core that an earlier one killed, which is why KillCore and CompleteCore test killed again.
template <typename Match, typename Act>
int TweenManager::ForEachMatch(Match&& match, Act&& act) {
    // Collected first: what the actions call back into may change the lists.
    std::vector<std::shared_ptr<Detail::TweenCore>> found;
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& c : *list) {
            if (!c->killed && c->parent == nullptr && match(*c)) found.push_back(c);
        }
    }
    for (auto& c : found) act(c);
    return static_cast<int>(found.size());
}

int TweenManager::Kill(const TweenId& id, bool complete) {
    // Two unset ids compare equal, so without this check an unset id would match every untagged
    // tween.
    if (!id.IsSet()) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.id == id; },
                        [&](const auto& c) { KillCore(c, complete); });
}

int TweenManager::KillTarget(TargetId target, bool complete) {
    // Null would likewise match every tween that has no target.
    if (target == nullptr) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.target == target; },
                        [&](const auto& c) { KillCore(c, complete); });
}

int TweenManager::Complete(const TweenId& id) {
    if (!id.IsSet()) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.id == id; },
                        [&](const auto& c) { CompleteCore(c); });
}

int TweenManager::CompleteTarget(TargetId target) {
    if (target == nullptr) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.target == target; },
                        [&](const auto& c) { CompleteCore(c); });
}

int TweenManager::Pause(const TweenId& id) {
    if (!id.IsSet()) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.id == id; },
                        [](const auto& c) { c->paused = true; });
}

int TweenManager::Play(const TweenId& id) {
    if (!id.IsSet()) return 0;
    return ForEachMatch([&](const Detail::TweenCore& c) { return c.id == id; },
                        [](const auto& c) { c->paused = false; });
}

// Works on the tweens present at the call; ones created by callbacks during it survive.
int TweenManager::KillAll(bool complete) {
    return ForEachMatch([](const Detail::TweenCore&) { return true; },
                        [&](const auto& c) { KillCore(c, complete); });
}

bool TweenManager::IsTweening(const TweenId& id) const {
    if (!id.IsSet()) return false;
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& c : *list) {
            if (!c->killed && c->parent == nullptr && c->id == id) return true;
        }
    }
    return false;
}

bool TweenManager::IsTweeningTarget(TargetId target) const {
    if (target == nullptr) return false;
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& c : *list) {
            if (!c->killed && c->parent == nullptr && c->target == target) return true;
        }
    }
    return false;
}

std::size_t TweenManager::ActiveCount() const {
    std::size_t n = 0;
    for (auto* list : {&_tweens, &_pending}) {
        for (auto& c : *list) n += (!c->killed && c->parent == nullptr) ? 1 : 0;
    }
    return n;
}

void TweenManager::Update(float deltaTime, float unscaledDeltaTime) {
    // Tweens made since the last tick join now and receive this frame's full delta.
    if (!_pending.empty()) {
        for (auto& c : _pending) _tweens.push_back(std::move(c));
        _pending.clear();
    }
    // By index: tweens made now go to _pending, so _tweens does not grow here.
    const std::size_t count = _tweens.size();
    for (std::size_t i = 0; i < count; ++i) {
        // The copy keeps the core alive for the whole step, whatever its callbacks release.
        std::shared_ptr<Detail::TweenCore> c = _tweens[i];
        if (c->killed || c->parent != nullptr || c->paused) continue;
        if (c->LinkDead()) {
            c->Kill(false);
            continue;
        }
        const float dt = c->timeBase == Loop::TimeBase::Scaled ? deltaTime : unscaledDeltaTime;
        // GotoElapsed takes the new absolute time, not the step: at elapsed 1.0, a dt of 0.02 and
        // speed 2 give 1.04.
        c->GotoElapsed(c->elapsed + static_cast<double>(dt) * c->speed);
        if (c->completed && !c->killed) c->Kill(true);
    }
    // Erasing waits until the loop is over so that the indexes stay valid. A core put into a
    // parent loses its place here and no longer gets a step of its own; paused ones stay.
    std::erase_if(_tweens, [](const auto& c) { return c->killed || c->parent != nullptr; });
}

}  // namespace Engine::Tween
