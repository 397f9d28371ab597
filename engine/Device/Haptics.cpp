/*
 * Drives vibration through SDL's rumble interface and keeps one shared haptics object for the
 * process. The first request probes the SDL devices and falls back to a recording object, and the
 * result stays in a static slot until it is replaced. Each successful start of the SDL haptic
 * subsystem is paired with one quit, either in the device object's destructor or on the path that
 * finds no usable device.
 */
#include "engine/Device/Haptics.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace Engine::Device {

namespace {

class SdlHaptics final : public IHaptics {
public:
    // Takes ownership of an open device whose rumble is already initialised.
    explicit SdlHaptics(SDL_Haptic* haptic) : _haptic(haptic) {}
    ~SdlHaptics() override {
        // The device is closed before the subsystem it belongs to is released.
        SDL_HapticClose(_haptic);
        SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    }
    SdlHaptics(const SdlHaptics&) = delete;
    SdlHaptics& operator=(const SdlHaptics&) = delete;

    std::string_view Name() const override { return "SDL haptic"; }
    bool HasVibrator() const override { return true; }
    bool HasAmplitudeControl() const override { return true; }
    bool SupportsEffects() const override { return true; }
    void Vibrate(std::int64_t milliseconds) override { Vibrate(milliseconds, DEFAULT_AMPLITUDE); }
    void Vibrate(std::int64_t milliseconds, int amplitude) override {
        // Rumble strength is 0..1; the default is a firm half.
        const float strength = amplitude == DEFAULT_AMPLITUDE ? 0.5F : std::clamp(amplitude, 0, 255) / 255.0F;
        // Clamping comes before the narrowing cast: a negative length becomes 0 instead of a huge
        // unsigned number, and the longest rumble is one minute.
        const auto length = static_cast<Uint32>(std::clamp<std::int64_t>(milliseconds, 0, 60'000));
        SDL_HapticRumblePlay(_haptic, strength, length);
    }
    void Cancel() override { SDL_HapticRumbleStop(_haptic); }

private:
    SDL_Haptic* _haptic;
};

std::shared_ptr<IHaptics>& Slot() {
    static std::shared_ptr<IHaptics> haptics;
    return haptics;
}

}  // namespace

std::shared_ptr<IHaptics> CreateSdlHaptics() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* haptic = SDL_HapticOpen(i);
        if (haptic == nullptr) continue;
        if (SDL_HapticRumbleSupported(haptic) == SDL_TRUE && SDL_HapticRumbleInit(haptic) == 0) {
            return std::make_shared<SdlHaptics>(haptic);
        }
        // This device cannot rumble, so it is closed here before the next is tried.
        SDL_HapticClose(haptic);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

std::shared_ptr<IHaptics> PlatformHaptics() {
    auto& slot = Slot();
    if (!slot) slot = CreateSdlHaptics();
    // The fallback is stored as well, so a machine without a motor is probed once and not on every
    // call.
    if (!slot) slot = std::make_shared<RecordedHaptics>();
    return slot;
}

// Passing null empties the slot, and the next PlatformHaptics() probes the devices again.
void SetPlatformHaptics(std::shared_ptr<IHaptics> haptics) { Slot() = std::move(haptics); }

}  // namespace Engine::Device
