/*
 * Turns linear progress into eased progress and translates easings to and from their names.
 * Evaluate settles the two ends first and then picks one closed formula, so progress below 0 or
 * above 1 never reaches a formula. Nothing here keeps state. The name table is indexed by the
 * enum's value, which ties its order to the enum.
 */
#include "engine/Tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Engine::Tween {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float BACK = 1.70158F;
constexpr float BACK_IN_OUT = BACK * 1.525F;

// Four parabolas that meet at height 1, each later one shallower; the subtraction centres an arc
// on its lowest point. n is d squared, so the first arc reaches 1 at t = 1/d. For t = 0.5 the
// second arc applies: 0.5 - 0.5455 = -0.0455, which gives about 0.0156 + 0.75 = 0.766.
float OutBounce(float t) {
    constexpr float n = 7.5625F;
    constexpr float d = 2.75F;
    if (t < 1.0F / d) return n * t * t;
    if (t < 2.0F / d) {
        t -= 1.5F / d;
        return n * t * t + 0.75F;
    }
    if (t < 2.5F / d) {
        t -= 2.25F / d;
        return n * t * t + 0.9375F;
    }
    t -= 2.625F / d;
    return n * t * t + 0.984375F;
}

// Entry i names the Ease with value i, so a new easing must go into the same place in both lists,
// or every later name shifts.
constexpr std::array<std::string_view, 31> NAMES = {
    "Linear",    "InSine",     "OutSine",      "InOutSine", "InQuad",    "OutQuad",    "InOutQuad",  "InCubic",
    "OutCubic",  "InOutCubic", "InQuart",      "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",   "InOutQuint",
    "InExpo",    "OutExpo",    "InOutExpo",    "InCirc",    "OutCirc",   "InOutCirc",  "InBack",     "OutBack",
    "InOutBack", "InElastic",  "OutElastic",   "InOutElastic", "InBounce", "OutBounce", "InOutBounce"};

}  // namespace

float Evaluate(Ease ease, float t) {
    // Exact ends, so a finished tween lands on its end value whatever the ease.
    if (t <= 0.0F) return 0.0F;
    if (t >= 1.0F) return 1.0F;
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0F - std::cos(t * PI / 2.0F);
        case Ease::OutSine: return std::sin(t * PI / 2.0F);
        case Ease::InOutSine: return -(std::cos(PI * t) - 1.0F) / 2.0F;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return 1.0F - (1.0F - t) * (1.0F - t);
        // The InOut eases run the In shape in the first half and its mirror in the second, where
        // -2t + 2 falls from 1 to 0. Both halves give 0.5 at t = 0.5; t = 0.75 gives 1 - 0.25 / 2
        // = 0.875.
        case Ease::InOutQuad: return t < 0.5F ? 2.0F * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 2.0F) / 2.0F;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: return 1.0F - std::pow(1.0F - t, 3.0F);
        case Ease::InOutCubic: return t < 0.5F ? 4.0F * t * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 3.0F) / 2.0F;
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: return 1.0F - std::pow(1.0F - t, 4.0F);
        case Ease::InOutQuart: return t < 0.5F ? 8.0F * t * t * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 4.0F) / 2.0F;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: return 1.0F - std::pow(1.0F - t, 5.0F);
        case Ease::InOutQuint:
            return t < 0.5F ? 16.0F * t * t * t * t * t : 1.0F - std::pow(-2.0F * t + 2.0F, 5.0F) / 2.0F;
        // At t = 0 this formula would give 2^-10, about 0.001, which is why the exact ends above
        // matter.
        case Ease::InExpo: return std::pow(2.0F, 10.0F * t - 10.0F);
        case Ease::OutExpo: return 1.0F - std::pow(2.0F, -10.0F * t);
        case Ease::InOutExpo:
            return t < 0.5F ? std::pow(2.0F, 20.0F * t - 10.0F) / 2.0F : (2.0F - std::pow(2.0F, -20.0F * t + 10.0F)) / 2.0F;
        case Ease::InCirc: return 1.0F - std::sqrt(1.0F - t * t);
        case Ease::OutCirc: return std::sqrt(1.0F - (t - 1.0F) * (t - 1.0F));
        case Ease::InOutCirc:
            return t < 0.5F ? (1.0F - std::sqrt(1.0F - 4.0F * t * t)) / 2.0F
                            : (std::sqrt(1.0F - std::pow(-2.0F * t + 2.0F, 2.0F)) + 1.0F) / 2.0F;
        // Dips to about -0.1 near t = 0.42 before it rises, so callers must accept results outside
        // 0..1.
        case Ease::InBack: return (BACK + 1.0F) * t * t * t - BACK * t * t;
        case Ease::OutBack: {
            const float u = t - 1.0F;
            return 1.0F + (BACK + 1.0F) * u * u * u + BACK * u * u;
        }
        case Ease::InOutBack:
            return t < 0.5F ? (std::pow(2.0F * t, 2.0F) * ((BACK_IN_OUT + 1.0F) * 2.0F * t - BACK_IN_OUT)) / 2.0F
                            : (std::pow(2.0F * t - 2.0F, 2.0F) * ((BACK_IN_OUT + 1.0F) * (t * 2.0F - 2.0F) + BACK_IN_OUT) +
                               2.0F) / 2.0F;
        case Ease::InElastic: {
            constexpr float c = 2.0F * PI / 3.0F;
            // One wave spans 0.3 of t. The phase makes the sine -1 at t = 1, so the curve meets 1
            // there.
            return -std::pow(2.0F, 10.0F * t - 10.0F) * std::sin((t * 10.0F - 10.75F) * c);
        }
        case Ease::OutElastic: {
            constexpr float c = 2.0F * PI / 3.0F;
            return std::pow(2.0F, -10.0F * t) * std::sin((t * 10.0F - 0.75F) * c) + 1.0F;
        }
        case Ease::InOutElastic: {
            constexpr float c = 2.0F * PI / 4.5F;
            return t < 0.5F ? -(std::pow(2.0F, 20.0F * t - 10.0F) * std::sin((20.0F * t - 11.125F) * c)) / 2.0F
                            : (std::pow(2.0F, -20.0F * t + 10.0F) * std::sin((20.0F * t - 11.125F) * c)) / 2.0F + 1.0F;
        }
        case Ease::InBounce: return 1.0F - OutBounce(1.0F - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            return t < 0.5F ? (1.0F - OutBounce(1.0F - 2.0F * t)) / 2.0F : (1.0F + OutBounce(2.0F * t - 1.0F)) / 2.0F;
    }
    return t;
}

std::string_view EaseName(Ease ease) {
    // A negative value becomes a huge index, so the one bounds check covers both sides.
    const auto i = static_cast<std::size_t>(ease);
    return i < NAMES.size() ? NAMES[i] : std::string_view("Linear");
}

std::optional<Ease> EaseFromName(std::string_view name) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        if (NAMES[i] == name) return static_cast<Ease>(i);
    }
    return std::nullopt;
}

}  // namespace Engine::Tween
