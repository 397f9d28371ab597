#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/Tween/AnimationCurve.h"
#include "engine/Tween/Ease.h"

namespace Engine::Tween {

// A curve as content writes it: {"interpolation": "linear" | "smooth" |
// "hermite" | "constant", "keys": [{"time", "value", "in", "out"}]}; "smooth"
// (and "hermite" without tangents) takes its slopes from the neighbours.
// Empty, with *error set, when the text does not fit.
std::optional<AnimationCurve> CurveFromJson(const nlohmann::json& curve, std::string* error = nullptr);

}  // namespace Engine::Tween
