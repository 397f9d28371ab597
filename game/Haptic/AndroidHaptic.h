#pragma once

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/Device/Haptics.h"
#include "game/Haptic/IHaptic.h"

namespace QuorvexGames::Ramfold::Haptic {

// Vibrates through the platform's vibrator (the engine's haptics). Without one,
// impacts do nothing.
class AndroidHaptic final : public IHaptic {
public:
    // Takes the platform's vibrator once; later calls do nothing.
    static void Initialise();
    // Forgets the vibrator, so the next Initialise reads the platform again (a restart).
    static void Reset();

    // 50, 100 or 150 ms at the default amplitude; another value is a programming
    // error (std::out_of_range naming "feedback").
    void Impact(ImpactFeedback feedback) override;

    static void CreateOneShot(std::int64_t duration, int amplitude);
    static void CreateVibrationEffect(const std::string& function, std::initializer_list<std::int64_t> args);
    static void LegacyVibrate(std::int64_t duration);
    static void Cancel();

private:
    struct Shared {
        bool initialised = false;
        std::shared_ptr<Engine::Device::IHaptics> vibrator;
        bool vibrationEffectClass = false;
        int defaultAmplitude = 0;
        bool useModernAPI = false;
        bool hasVibrator = false;
        bool hasAmplitudeControl = false;
    };
    static Shared& State();
};

}  // namespace QuorvexGames::Ramfold::Haptic
