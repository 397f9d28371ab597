/*
 * Turns a JSON object into an AnimationCurve, checking its shape, then the interpolation name,
 * then each key. The first failed check ends the parse with nullopt and a message for the caller,
 * if it passed a string. Keys may come in any order because the curve's constructor sorts them.
 */
#include "engine/Tween/CurveJson.h"

#include <nlohmann/json.hpp>

namespace Engine::Tween {

std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& curve, std::string* error) {
    auto fail = [&](const char* what) -> std::optional<AnimationCurve> {
        if (error != nullptr) *error = what;
        return std::nullopt;
    };
    if (!curve.is_object()) return fail("a curve is an object");
    auto keys = curve.find("keys");
    if (keys == curve.end() || !keys->is_array() || keys->empty()) return fail("a curve needs keys");
    // Without a name the curve is linear, although AnimationCurve itself defaults to Hermite.
    const std::string mode = curve.value("interpolation", std::string("linear"));
    CurveInterpolation interpolation = CurveInterpolation::Linear;
    if (mode == "smooth" || mode == "hermite") {
        interpolation = CurveInterpolation::Hermite;
    } else if (mode == "constant") {
        interpolation = CurveInterpolation::Constant;
    } else if (mode != "linear") {
        return fail("unknown interpolation");
    }
    std::vector<Keyframe> frames;
    bool tangents = false;
    for (const auto& k : *keys) {
        if (!k.is_object() || !k.contains("time") || !k["time"].is_number() || !k.contains("value") ||
            !k["value"].is_number()) {
            return fail("a key needs a numeric time and value");
        }
        Keyframe f{k["time"].get<float>(), k["value"].get<float>(), 0.0F, 0.0F};
        if (k.contains("in") && k["in"].is_number()) {
            f.InTangent = k["in"].get<float>();
            tangents = true;
        }
        if (k.contains("out") && k["out"].is_number()) {
            f.OutTangent = k["out"].get<float>();
            tangents = true;
        }
        frames.push_back(f);
    }
    AnimationCurve result(std::move(frames), interpolation);
    // "smooth" replaces tangents given in the keys. "hermite" computes them only if no key has a
    // numeric one; a single "in" or "out" keeps them all as read, with 0 for those left out.
    if (interpolation == CurveInterpolation::Hermite && (mode == "smooth" || !tangents)) result.SmoothTangents();
    return result;
}

}  // namespace Engine::Tween
