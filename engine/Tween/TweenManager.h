#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tween/Tween.h"

namespace Engine::Tween {

// Runs every tween of the game on one frame-loop tick. Tweens made during the
// tick start on the next frame. Destroying the manager drops its tweens
// without callbacks; coroutines awaiting them are abandoned, not resumed.
class TweenManager {
public:
    explicit TweenManager(Loop::FrameLoop& loop);
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    // From the getter's value when the tween starts to `to`.
    Tween To(std::function<float()> getter, std::function<void(float)> setter, float to, float duration);
    Tween To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, Vector2 to, float duration);
    Tween To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 to, float duration);
    Tween To(std::function<Color()> getter, std::function<void(const Color&)> setter, Color to, float duration);
    // Between given values; applyNow writes `from` at once instead of when it starts.
    Tween FromTo(std::function<void(float)> setter, float from, float to, float duration, bool applyNow = false);
    Tween FromTo(std::function<void(const Vector2&)> setter, Vector2 from, Vector2 to, float duration,
                 bool applyNow = false);
    Tween FromTo(std::function<void(const Vector3&)> setter, Vector3 from, Vector3 to, float duration,
                 bool applyNow = false);
    Tween FromTo(std::function<void(const Color&)> setter, Color from, Color to, float duration,
                 bool applyNow = false);
    // Euler angles in degrees, each turning the short way (at most 180).
    Tween Rotate(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, Vector3 to,
                 float duration);
    // A tween that only takes time (for waits inside sequences and delays).
    Tween Interval(float seconds);
    Tween DelayedCall(float seconds, std::function<void()> callback);
    Sequence CreateSequence();

    // By id or target, top-level tweens only; each returns how many it touched.
    int Kill(const TweenId& id, bool complete = false);
    int KillTarget(TargetId target, bool complete = false);
    int Complete(const TweenId& id);
    int CompleteTarget(TargetId target);
    int Pause(const TweenId& id);
    int Play(const TweenId& id);
    int KillAll(bool complete = false);
    bool IsTweening(const TweenId& id) const;
    bool IsTweeningTarget(TargetId target) const;
    std::size_t ActiveCount() const;

    // The frame's work; the tick calls it with the loop's scaled and unscaled times.
    void Update(float deltaTime, float unscaledDeltaTime);

    // Used by the handles.
    void CompleteCore(const std::shared_ptr<Detail::TweenCore>& core);
    void KillCore(const std::shared_ptr<Detail::TweenCore>& core, bool complete);

private:
    template <typename T>
    Tween MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, const T* from, T to,
                    float duration, bool applyNow, bool shortest);
    Tween Adopt(std::shared_ptr<Detail::TweenCore> core);
    template <typename Match, typename Act>
    int ForEachMatch(Match&& match, Act&& act);

    Loop::FrameLoop& _loop;
    Loop::TickId _tick = 0;
    std::vector<std::shared_ptr<Detail::TweenCore>> _tweens;
    std::vector<std::shared_ptr<Detail::TweenCore>> _pending;  // made since the last tick
};

}  // namespace Engine::Tween
