#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Engine::Device {

// The platform's vibration motor. An Android vibrator is one more class behind this.
class IHaptics {
public:
    // The device's own strength.
    static constexpr int DEFAULT_AMPLITUDE = -1;
    virtual ~IHaptics() = default;
    virtual std::string_view Name() const = 0;
    virtual bool HasVibrator() const = 0;
    virtual bool HasAmplitudeControl() const = 0;
    // Whether one-shot effects with an amplitude exist; without them only a plain
    // vibration for a duration does.
    virtual bool SupportsEffects() const = 0;
    // A plain vibration for a duration.
    virtual void Vibrate(std::int64_t milliseconds) = 0;
    // A one-shot effect; amplitude 1..255 or DEFAULT_AMPLITUDE.
    virtual void Vibrate(std::int64_t milliseconds, int amplitude) = 0;
    virtual void Cancel() = 0;
};

// Desktop without a motor, and tests: does nothing and records every call.
class RecordedHaptics final : public IHaptics {
public:
    struct Call {
        enum class Kind { Vibrate, OneShot, Cancel };
        Kind kind;
        std::int64_t milliseconds = 0;
        int amplitude = DEFAULT_AMPLITUDE;
    };
    struct Capabilities {
        bool hasVibrator = false;
        bool hasAmplitudeControl = false;
        bool supportsEffects = false;
    };

    RecordedHaptics() = default;
    explicit RecordedHaptics(Capabilities capabilities) : _capabilities(capabilities) {}

    std::string_view Name() const override { return "recorded"; }
    bool HasVibrator() const override { return _capabilities.hasVibrator; }
    bool HasAmplitudeControl() const override { return _capabilities.hasAmplitudeControl; }
    bool SupportsEffects() const override { return _capabilities.supportsEffects; }
    void Vibrate(std::int64_t milliseconds) override { _calls.push_back({Call::Kind::Vibrate, milliseconds}); }
    void Vibrate(std::int64_t milliseconds, int amplitude) override {
        _calls.push_back({Call::Kind::OneShot, milliseconds, amplitude});
    }
    void Cancel() override { _calls.push_back({Call::Kind::Cancel}); }

    const std::vector<Call>& Calls() const { return _calls; }
    void Clear() { _calls.clear(); }

private:
    Capabilities _capabilities;
    std::vector<Call> _calls;
};

// The first SDL haptic device with rumble, or null (nothing logged) when there is none.
std::shared_ptr<IHaptics> CreateSdlHaptics();

// The platform's haptics: SDL rumble where a device exists, else a RecordedHaptics
// without a vibrator. Made on first use; SetPlatformHaptics replaces it (tests,
// another platform). Main thread only.
std::shared_ptr<IHaptics> PlatformHaptics();
void SetPlatformHaptics(std::shared_ptr<IHaptics> haptics);

}  // namespace Engine::Device
