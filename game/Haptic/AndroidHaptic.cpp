#include "game/Haptic/AndroidHaptic.h"

#include <stdexcept>
#include <vector>

#include "engine/Log/Log.h"

namespace QuorvexGames::Ramfold::Haptic {

namespace {
const char* Flag(bool value) { return value ? "True" : "False"; }
}  // namespace

AndroidHaptic::Shared& AndroidHaptic::State() {
    static Shared shared;
    return shared;
}

void AndroidHaptic::Initialise() {
    auto& s = State();
    if (s.initialised) return;
    s.initialised = true;
    auto vibrator = Engine::Device::PlatformHaptics();
    if (!vibrator) return;  // no platform vibrator: every impact does nothing
    s.vibrator = std::move(vibrator);
    // The platform tells whether its level has vibration effects.
    s.useModernAPI = s.vibrator->SupportsEffects();
    s.hasVibrator = s.vibrator->HasVibrator();
    if (s.useModernAPI) {
        s.vibrationEffectClass = true;
        s.defaultAmplitude = Engine::Device::IHaptics::DEFAULT_AMPLITUDE;
        s.hasAmplitudeControl = s.vibrator->HasAmplitudeControl();
    }
    Engine::Log::Info(std::string("Android Vibration support: Use modern API:") + Flag(s.useModernAPI) +
                      ", Supports vibration:" + Flag(s.hasVibrator) +
                      ", Supports Amplitude Control:" + Flag(s.hasAmplitudeControl));
}

void AndroidHaptic::Reset() { State() = Shared{}; }

void AndroidHaptic::Impact(ImpactFeedback feedback) {
    const int level = static_cast<int>(feedback);
    if (level < 0 || level > 2) throw std::out_of_range("feedback");
    CreateOneShot(50 + 50 * level, -1);
}

void AndroidHaptic::CreateOneShot(std::int64_t duration, int amplitude) {
    const auto& s = State();
    if (amplitude == -1) amplitude = s.defaultAmplitude;
    if (!s.useModernAPI) {
        LegacyVibrate(duration);
        return;
    }
    CreateVibrationEffect("createOneShot", {duration, amplitude});
}

void AndroidHaptic::CreateVibrationEffect(const std::string& function, std::initializer_list<std::int64_t> args) {
    const auto& s = State();
    if (!s.vibrator || !s.vibrationEffectClass) return;
    const std::vector<std::int64_t> values(args);
    if (function != "createOneShot" || values.size() != 2) {
        Engine::Log::Error("[AndroidHaptic] unknown vibration effect " + function);
        return;
    }
    s.vibrator->Vibrate(values[0], static_cast<int>(values[1]));
}

void AndroidHaptic::LegacyVibrate(std::int64_t duration) {
    if (const auto& vibrator = State().vibrator) vibrator->Vibrate(duration);
}

void AndroidHaptic::Cancel() {
    if (const auto& vibrator = State().vibrator) vibrator->Cancel();
}

}  // namespace QuorvexGames::Ramfold::Haptic
