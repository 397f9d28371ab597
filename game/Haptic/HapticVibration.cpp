#include "game/Haptic/HapticVibration.h"

#include <optional>

#include "engine/Storage/StoredSettings.h"
#include "engine/Tasks/Waits.h"
#include "game/Haptic/AndroidHaptic.h"

namespace QuorvexGames::Ramfold::Haptic {

namespace {

std::optional<bool>& Loaded() {
    static std::optional<bool> loaded;
    return loaded;
}

}  // namespace

HapticVibration::Shared& HapticVibration::State() {
    static Shared shared;
    if (!Loaded()) {
        Loaded() = true;
        shared._isHapticEnabled = Engine::Storage::StoredSettings::GetInt(SETTING_KEY, 1) == 1;
        shared._haptic = std::make_shared<AndroidHaptic>();
        AndroidHaptic::Initialise();
    }
    return shared;
}

void HapticVibration::Reset() {
    auto& s = State();
    // A pending cooldown belongs to the old run.
    s._cancellationTokenSource.Cancel();
    s = Shared{};
    Loaded().reset();
    AndroidHaptic::Reset();
}

void HapticVibration::PlayLightVibration() { Impact(ImpactFeedback::Light); }
void HapticVibration::PlayMediumVibration() { Impact(ImpactFeedback::Medium); }
void HapticVibration::PlayHeavyVibration() { Impact(ImpactFeedback::Heavy); }

void HapticVibration::Impact(ImpactFeedback feedback) {
    if (!CanMakeHaptic()) return;
    auto& s = State();
    s._haptic->Impact(feedback);
    s._isHapticDelay = true;
    const int cooldown = ++s._cooldownId;
    // Unscaled, so a paused game (time scale 0) does not hold the cooldown.
    auto wait = Engine::Tasks::Delay(COOLDOWN_MS, s._cancellationTokenSource.Token(), Engine::Loop::TimeBase::Unscaled);
    Engine::Tasks::Forget([](Engine::Tasks::Task<void> delay, int id) -> Engine::Tasks::Task<void> {
        co_await std::move(delay);
        auto& state = State();
        if (state._cooldownId == id) state._isHapticDelay = false;
    }(std::move(wait), cooldown));
}

void HapticVibration::SetHapticEnableStatus(bool isEnable) {
    State()._isHapticEnabled = isEnable;
    Engine::Storage::StoredSettings::SetInt(SETTING_KEY, isEnable ? 1 : 0);
}

bool HapticVibration::IsHapticEnabled() { return State()._isHapticEnabled; }

bool HapticVibration::CanMakeHaptic() {
    const auto& s = State();
    return s._isHapticEnabled && !s._isHapticDelay;
}

}  // namespace QuorvexGames::Ramfold::Haptic
