#pragma once

#include <vector>

namespace Engine::Tween {

struct Keyframe {
    float Time = 0.0F;
    float Value = 0.0F;
    float InTangent = 0.0F;   // slope arriving at this key
    float OutTangent = 0.0F;  // slope leaving it
};

// How a curve moves between two keys.
enum class CurveInterpolation {
    Hermite,   // cubic through the keys with their tangents
    Linear,    // straight lines; tangents ignored
    Constant,  // holds a key's value until the next key (sprites, flags)
};

// A value over time from keyframes, for custom easing and animation tracks.
// Outside its keys the curve holds the first or the last value; an empty
// curve is 0 everywhere.
class AnimationCurve {
public:
    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys, CurveInterpolation mode = CurveInterpolation::Hermite);

    static AnimationCurve Constant(float value);
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);
    // Zero slopes at both ends: a smooth start and stop.
    static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

    float Evaluate(float time) const;

    const std::vector<Keyframe>& Keys() const { return _keys; }
    CurveInterpolation Interpolation() const { return _mode; }
    bool Empty() const { return _keys.empty(); }
    float StartTime() const { return _keys.empty() ? 0.0F : _keys.front().Time; }
    float EndTime() const { return _keys.empty() ? 0.0F : _keys.back().Time; }

    // Sets every key's tangents to the slope through its neighbours (for keys
    // written without tangents).
    void SmoothTangents();

private:
    std::vector<Keyframe> _keys;  // sorted by time
    CurveInterpolation _mode = CurveInterpolation::Hermite;
};

}  // namespace Engine::Tween
