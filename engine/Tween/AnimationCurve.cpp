/*
 * Builds keyframe curves and samples them at a given time. The constructor sorts the keys, and
 * Evaluate relies on that order for its end checks and binary search. Tangents matter only in
 * Hermite mode, where the factories or SmoothTangents supply them.
 */
#include "engine/Tween/AnimationCurve.h"

#include <algorithm>
#include <cmath>

namespace Engine::Tween {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode)
    : _keys(std::move(keys)), _mode(mode) {
    // Stable, so keys sharing a time keep their given order; the curve jumps there, and the last
    // of them starts the next segment.
    std::stable_sort(_keys.begin(), _keys.end(), [](const Keyframe& a, const Keyframe& b) { return a.Time < b.Time; });
}

AnimationCurve AnimationCurve::Constant(float value) { return AnimationCurve({{0.0F, value, 0.0F, 0.0F}}); }

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // The curve is in Hermite mode, so these equal tangents are what make it straight; equal times
    // give slope 0 instead of dividing by zero.
    const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0F;
    return AnimationCurve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
    return AnimationCurve({{t0, v0, 0.0F, 0.0F}, {t1, v1, 0.0F, 0.0F}});
}

float AnimationCurve::Evaluate(float time) const {
    if (_keys.empty()) return 0.0F;
    if (time <= _keys.front().Time) return _keys.front().Value;
    if (time >= _keys.back().Time) return _keys.back().Value;
    auto next = std::upper_bound(_keys.begin(), _keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.Time; });
    const Keyframe& b = *next;
    const Keyframe& a = *(next - 1);
    const float dt = b.Time - a.Time;
    if (dt <= 0.0F || _mode == CurveInterpolation::Constant) return a.Value;
    const float s = (time - a.Time) / dt;
    if (_mode == CurveInterpolation::Linear) return a.Value + (b.Value - a.Value) * s;
    // An infinite tangent is a step, as curve editors write them.
    if (!std::isfinite(a.OutTangent) || !std::isfinite(b.InTangent)) return a.Value;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0F * s3 - 3.0F * s2 + 1.0F;
    const float h10 = s3 - 2.0F * s2 + s;
    const float h01 = -2.0F * s3 + 3.0F * s2;
    const float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs from 0 to 1, hence the factor dt.
    // EaseInOut(0, 0, 2, 10) at 0.5 has s = 0.25 and h01 = 0.15625, giving 1.5625.
    return h00 * a.Value + h10 * dt * a.OutTangent + h01 * b.Value + h11 * dt * b.InTangent;
}

void AnimationCurve::SmoothTangents() {
    const std::size_t n = _keys.size();
    for (std::size_t i = 0; i < n; ++i) {
        // An end key stands in for its missing neighbour, so its slope is one-sided, and a lone
        // key gets 0. Values 0, 4, 2 at times 0, 1, 2 give slopes 4, 1, -2.
        const Keyframe& prev = _keys[i == 0 ? 0 : i - 1];
        const Keyframe& next = _keys[i + 1 < n ? i + 1 : n - 1];
        const float dt = next.Time - prev.Time;
        const float slope = dt > 0.0F ? (next.Value - prev.Value) / dt : 0.0F;
        _keys[i].InTangent = slope;
        _keys[i].OutTangent = slope;
    }
}

}  // namespace Engine::Tween
