#pragma once

#include <memory>

#include "engine/Tasks/Cancellation.h"
#include "game/Haptic/IHaptic.h"

namespace QuorvexGames::Ramfold::Haptic {

// Short vibrations behind the player's switch (the stored setting
// "HapticVibration", 1 on, 0 off, on by default) and a 10 ms cooldown: an impact
// during the cooldown is dropped. Sets itself up on first use. Main thread only.
class HapticVibration {
public:
    static constexpr const char* SETTING_KEY = "HapticVibration";
    static constexpr int COOLDOWN_MS = 10;

    static void PlayLightVibration();
    static void PlayMediumVibration();
    static void PlayHeavyVibration();
    // Stores the switch at once.
    static void SetHapticEnableStatus(bool isEnable);
    static bool IsHapticEnabled();
    static bool CanMakeHaptic();

    // Forgets everything read so far; the next use starts afresh, as after a restart.
    static void Reset();

private:
    struct Shared {
        bool _isHapticEnabled = true;
        bool _isHapticDelay = false;
        std::shared_ptr<IHaptic> _haptic;
        Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
        int _cooldownId = 0;
    };
    static Shared& State();
    static void Impact(ImpactFeedback feedback);
};

}  // namespace QuorvexGames::Ramfold::Haptic
