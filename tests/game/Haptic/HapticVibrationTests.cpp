/*
 * Plays impacts through the static haptic front into a recording vibrator and checks which
 * platform call comes out, how long it lasts and when it is dropped. The front, the platform
 * haptics and the stored settings are shared by the whole process, so the fixture installs a new
 * recorder and resets the front before a test and clears them after it. Time comes from a manual
 * loop that is current for the fixture's life, so the cooldown moves on only when a test advances
 * it.
 */
#include <memory>

#include <gtest/gtest.h>

#include "engine/Device/Haptics.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Storage/StoredSettings.h"
#include "game/Haptic/AndroidHaptic.h"
#include "game/Haptic/HapticVibration.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using Engine::Device::RecordedHaptics;
using QuorvexGames::Ramfold::Haptic::AndroidHaptic;
using QuorvexGames::Ramfold::Haptic::HapticVibration;
using QuorvexGames::Ramfold::Haptic::ImpactFeedback;
using Kind = RecordedHaptics::Call::Kind;

// A vibrator that records, a fresh data folder and a fresh front: a first run.
class HapticVibrationTest : public ::testing::Test {
protected:
    void SetUp() override { UseVibrator({.hasVibrator = true, .hasAmplitudeControl = true, .supportsEffects = true}); }
    // Runs before the fixture's members are destroyed, so the loop and the temporary folder still
    // exist while the shared state is reset.
    void TearDown() override {
        HapticVibration::Reset();
        Engine::Device::SetPlatformHaptics(nullptr);
        Engine::Storage::StoredSettings::Reload();
    }
    // Ends in a restart, which also ends a running cooldown. The table test relies on that to play
    // one impact per case without advancing time.
    void UseVibrator(RecordedHaptics::Capabilities capabilities) {
        _vibrator = std::make_shared<RecordedHaptics>(capabilities);
        Engine::Device::SetPlatformHaptics(_vibrator);
        Restart();
    }
    // What a new run sees: the stored settings read again and the front set up anew.
    void Restart() {
        HapticVibration::Reset();
        Engine::Storage::StoredSettings::Reload();
    }

    StorageTesting::TempDir _dir;
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    std::shared_ptr<RecordedHaptics> _vibrator;
};

TEST_F(HapticVibrationTest, ImpactsLastByStrengthAndUseEffectsWhereThePlatformHasThem) {
    struct Case {
        bool supportsEffects;
        void (*play)();
        Kind kind;
        std::int64_t ms;
    };
    const Case cases[] = {
        {true, HapticVibration::PlayLightVibration, Kind::OneShot, 50},
        {true, HapticVibration::PlayMediumVibration, Kind::OneShot, 100},
        {true, HapticVibration::PlayHeavyVibration, Kind::OneShot, 150},
        {false, HapticVibration::PlayLightVibration, Kind::Vibrate, 50},
        {false, HapticVibration::PlayHeavyVibration, Kind::Vibrate, 150},
    };
    for (const auto& c : cases) {
        UseVibrator({.hasVibrator = true, .supportsEffects = c.supportsEffects});
        c.play();
        // Fatal on a mismatch, because the lines below index the first call.
        ASSERT_EQ(_vibrator->Calls().size(), 1U) << c.ms;
        EXPECT_EQ(_vibrator->Calls()[0].kind, c.kind) << c.ms;
        EXPECT_EQ(_vibrator->Calls()[0].milliseconds, c.ms);
        EXPECT_EQ(_vibrator->Calls()[0].amplitude, Engine::Device::IHaptics::DEFAULT_AMPLITUDE);
    }
    // The value 3 names no strength, so Impact throws instead of picking a duration.
    EXPECT_THROW(AndroidHaptic().Impact(static_cast<ImpactFeedback>(3)), std::out_of_range);
}

TEST_F(HapticVibrationTest, ImpactsWithinTheCooldownAreDropped) {
    EXPECT_TRUE(HapticVibration::IsHapticEnabled());  // no stored setting yet: on
    HapticVibration::PlayLightVibration();
    HapticVibration::PlayHeavyVibration();  // same frame
    EXPECT_EQ(_vibrator->Calls().size(), 1U);
    EXPECT_FALSE(HapticVibration::CanMakeHaptic());
    // At scale 0 scaled time stands still, so the cooldown has to be counted in unscaled time to
    // end here.
    _loop.SetTimeScale(0.0F);  // a paused game does not hold the cooldown
    _loop.AdvanceTime(20);
    EXPECT_TRUE(HapticVibration::CanMakeHaptic());
    HapticVibration::PlayHeavyVibration();
    EXPECT_EQ(_vibrator->Calls().size(), 2U);
}

TEST_F(HapticVibrationTest, TheSwitchIsStoredAndSurvivesARestart) {
    HapticVibration::SetHapticEnableStatus(false);
    HapticVibration::PlayHeavyVibration();
    EXPECT_TRUE(_vibrator->Calls().empty());
    EXPECT_FALSE(HapticVibration::CanMakeHaptic());

    Restart();
    // The default of -1 tells a stored 0, meaning off, from a setting that was never written.
    EXPECT_EQ(Engine::Storage::StoredSettings::GetInt("HapticVibration", -1), 0);
    EXPECT_FALSE(HapticVibration::IsHapticEnabled());
    HapticVibration::PlayLightVibration();
    EXPECT_TRUE(_vibrator->Calls().empty());

    HapticVibration::SetHapticEnableStatus(true);
    Restart();
    EXPECT_TRUE(HapticVibration::IsHapticEnabled());
    HapticVibration::PlayLightVibration();
    EXPECT_EQ(_vibrator->Calls().size(), 1U);
}

TEST_F(HapticVibrationTest, WithoutAMotorImpactsReachTheRecordedNoOp) {
    UseVibrator({});
    HapticVibration::PlayHeavyVibration();
    ASSERT_EQ(_vibrator->Calls().size(), 1U);
    // The front still passes the impact on, as the plain kind also used where effects are not
    // supported.
    EXPECT_EQ(_vibrator->Calls()[0].kind, Kind::Vibrate);
}

}  // namespace
