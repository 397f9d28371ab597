/*
 * Checks the audio layer from the bottom up: clip lengths read from file headers, mixer gains and
 * group lookup, then whole backends. Sound files are synthesised in memory and, for the backend
 * tests, written under a temporary directory that serves as the backend's root. The silent backend
 * records the calls made on its sources, so those tests play something and then read the record
 * back. The SDL tests choose a driver through an environment variable, which has to be set before
 * the backend is created and is put back afterwards.
 */
#include <cmath>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

#include <gtest/gtest.h>

#include "engine/Audio/ClipFile.h"
#include "engine/Audio/IAudioBackend.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Log.h"
#include "tests/engine/Audio/AudioTestFiles.h"
#include "tests/engine/StorageTempDir.h"

namespace {

using namespace Engine::Audio;
using AudioTesting::Ogg;
using AudioTesting::Wav;

// The span only borrows the string's bytes, so nothing is copied and the view must not outlive
// this call.
std::optional<double> LengthOf(const std::string& bytes, std::string* error = nullptr) {
    return ClipLengthSeconds(std::as_bytes(std::span<const char>(bytes.data(), bytes.size())), error);
}

TEST(ClipFileTest, LengthsComeFromTheHeaders) {
    struct Case {
        const char* name;
        std::string bytes;
        double seconds;
    };
    // Lengths are rounded to whole frames: 0.25 s at 22050 Hz becomes 5513 frames, or 0.250023 s,
    // which is why the check below allows 1e-4.
    const Case cases[] = {
        {"mono 22050", Wav(0.25), 0.25},
        {"stereo 44100", Wav(1.5, 44100, 2), 1.5},
        {"chunk before data", Wav(0.5, 22050, 1, true), 0.5},
        {"ogg vorbis", Ogg(44100, 44100 * 3), 3.0},
    };
    for (const auto& c : cases) {
        const auto length = LengthOf(c.bytes);
        ASSERT_TRUE(length.has_value()) << c.name;
        EXPECT_NEAR(*length, c.seconds, 1e-4) << c.name;
    }
}

TEST(ClipFileTest, OtherBytesAreRefusedWithAReason) {
    // The first 36 bytes are 12 of RIFF header, 8 of chunk header and 16 of format fields, so the
    // cut falls just before the "data" tag.
    std::string noData = Wav(0.1).substr(0, 36);  // the format chunk only
    for (const std::string& bytes : {std::string(), std::string("not a sound at all"), noData}) {
        std::string error;
        EXPECT_FALSE(LengthOf(bytes, &error).has_value());
        EXPECT_FALSE(error.empty());
    }
}

TEST(AudioMixerTest, GainsMultiplyDownTheGroupsAndSilenceIsZero) {
    AudioMixer mixer;
    ASSERT_TRUE(mixer.SetFloat("Master", -6.0F));
    ASSERT_TRUE(mixer.SetFloat("Sfx", -6.0F));
    // Decibels add down the path: -6 for Master and -6 for Sfx give -12 dB, a factor of about
    // 0.251. Music has only Master's -6 dB above it, about 0.501.
    EXPECT_NEAR(mixer.FindGroup("Sfx")->EffectiveGain(), std::pow(10.0, -12.0 / 20.0), 1e-4);
    EXPECT_NEAR(mixer.FindGroup("Music")->EffectiveGain(), std::pow(10.0, -6.0 / 20.0), 1e-4);
    // By the formula -80 dB would still be 0.0001; the exact zero below shows that this level
    // counts as full silence.
    mixer.SetFloat("Master", -80.0F);
    EXPECT_EQ(mixer.FindGroup("Music")->EffectiveGain(), 0.0F);
    EXPECT_FALSE(mixer.SetFloat("Voice", 0.0F));
    // The 7 is a marker: a failed GetFloat must leave the caller's variable as it was.
    float value = 7.0F;
    EXPECT_FALSE(mixer.GetFloat("Voice", value));
    EXPECT_EQ(value, 7.0F);
}

TEST(AudioMixerTest, GroupsMatchWholePathSegmentsAndBadLayoutsKeepTheRest) {
    Engine::Log::Capture log;
    // Of the five entries, the second Sfx repeats a name and Voice has a parent that is not in the
    // layout. Those two are dropped with an error each, and the other three stay usable.
    const AudioMixer mixer(MixerLayout{{{"Master", "", 0}, {"Sfx", "Master", 0}, {"SfxLoud", "Sfx", 0},
                                        {"Sfx", "", 0}, {"Voice", "Nowhere", 0}}});
    EXPECT_EQ(mixer.Groups().size(), 3U);
    EXPECT_EQ(log.Errors().size(), 2U);
    const auto sfx = mixer.FindMatchingGroups("Sfx");
    ASSERT_EQ(sfx.size(), 2U);  // Master/Sfx and Master/Sfx/SfxLoud, in layout order
    EXPECT_EQ(sfx[0]->Path(), "Master/Sfx");
    EXPECT_TRUE(mixer.FindMatchingGroups("Sf").empty());
}

class SilentBackendTest : public ::testing::Test {
protected:
    // Must stay declared before _backend, whose initialiser reads the path; members are
    // initialised in declaration order and destroyed in reverse.
    StorageTesting::TempDir _dir;
    std::shared_ptr<SilentAudioBackend> _backend = std::make_shared<SilentAudioBackend>(_dir.Path());
};

TEST_F(SilentBackendTest, ClipsAreCachedByFileAndBadFilesAreLoggedNulls) {
    AudioTesting::WriteFile(_dir.Path() / "sounds/tap.wav", Wav(0.2));
    AudioTesting::WriteFile(_dir.Path() / "sounds/broken.wav", "RIFF....WAVEjunk");
    const auto tap = _backend->LoadClip("sounds/tap.wav");
    ASSERT_TRUE(tap);
    EXPECT_NEAR(tap->LengthSeconds(), 0.2, 1e-4);
    EXPECT_EQ(_backend->LoadClip("sounds/tap.wav"), tap);
    // A raw asset of the same file is the same clip.
    auto raw = std::make_shared<Engine::Assets::RawAsset>("tap", "sounds/tap.wav", std::vector<std::byte>{});
    // The raw asset carries no bytes of its own, so getting the same pointer back means the clip
    // was found by its file path.
    EXPECT_EQ(_backend->ClipFromAsset(raw), tap);
    EXPECT_EQ(_backend->ClipFromAsset(tap), tap);

    Engine::Log::Capture log;
    // One path for each way to fail: no such file, unreadable contents, a path that climbs out of
    // the root, and an absolute path. Each logs one error, and the count below shows that failures
    // take no place in the cache.
    for (const char* bad : {"sounds/missing.wav", "sounds/broken.wav", "../outside.wav", "/etc/passwd"}) {
        EXPECT_EQ(_backend->LoadClip(bad), nullptr) << bad;
    }
    EXPECT_EQ(log.Errors().size(), 4U);
    EXPECT_EQ(_backend->CachedClipCount(), 1U);
}

TEST_F(SilentBackendTest, SourcesRecordPlaysStopsLoopsAndGainsThroughTheirGroup) {
    AudioTesting::WriteFile(_dir.Path() / "sounds/tap.wav", Wav(0.2));
    const auto clip = _backend->LoadClip("sounds/tap.wav");
    auto mixer = std::make_shared<AudioMixer>();
    auto source = _backend->CreateSource({.loop = true, .volume = 0.5F});
    EXPECT_EQ(source->EffectiveGain(), 0.0F);  // not routed yet: silent
    source->SetOutput(mixer->FindGroup("Music"), mixer);
    // The source follows its group after routing: this change alone pushes a new gain of 0.5 *
    // 0.501, about 0.25, without any call on the source.
    mixer->SetFloat("Master", -6.0F);
    source->SetClip(clip);
    source->Play();
    source->PlayOneShot(clip);
    source->Stop();

    const auto gains = _backend->CallsOf(AudioCall::Kind::Gain);
    ASSERT_EQ(gains.size(), 3U);  // 0 unrouted, 0.5 routed, then Master's change
    EXPECT_FLOAT_EQ(gains[1].value, 0.5F);
    EXPECT_NEAR(gains[2].value, 0.5 * std::pow(10.0, -6.0 / 20.0), 1e-4);
    const auto plays = _backend->CallsOf(AudioCall::Kind::Play);
    // PlayOneShot is recorded under its own kind, so it does not add to this count.
    ASSERT_EQ(plays.size(), 1U);
    EXPECT_EQ(plays[0].clip, "sounds/tap.wav");
    EXPECT_EQ(plays[0].value, 1.0F);  // looping
    EXPECT_EQ(_backend->CallsOf(AudioCall::Kind::PlayOneShot).size(), 1U);
    EXPECT_EQ(_backend->CallsOf(AudioCall::Kind::Stop).size(), 1U);
    EXPECT_FALSE(source->IsPlaying());
}

// SDL's own drivers: an unknown one cannot open, the dummy one plays into nothing.
class SdlBackendTest : public ::testing::Test {
protected:
    // Call this before CreateAudioBackend; the last argument makes setenv replace a value that is
    // already there.
    void UseDriver(const char* name) { ::setenv("SDL_AUDIODRIVER", name, 1); }
    // The environment belongs to the whole process, so a driver left behind would leak into later
    // tests.
    void TearDown() override {
        if (_previous) {
            ::setenv("SDL_AUDIODRIVER", _previous->c_str(), 1);
        } else {
            ::unsetenv("SDL_AUDIODRIVER");
        }
    }
    // Runs while the fixture is constructed, before a test body can call UseDriver, so it captures
    // the outer value. An empty optional means the variable was unset, which TearDown restores as
    // unset rather than as an empty string.
    std::optional<std::string> _previous = [] {
        const char* v = std::getenv("SDL_AUDIODRIVER");
        return v ? std::optional<std::string>(v) : std::nullopt;
    }();
    StorageTesting::TempDir _dir;
};

TEST_F(SdlBackendTest, ADeviceThatCannotOpenFallsBackToSilenceWithOneErrorLine) {
    UseDriver("no-such-driver");
    Engine::Log::Capture log;
    const auto backend = CreateAudioBackend(AudioBackendKind::Sdl, _dir.Path());
    EXPECT_EQ(backend->Name(), "silent");
    ASSERT_EQ(log.Errors().size(), 1U);
    EXPECT_NE(log.Errors()[0].find("[Audio] cannot open the sound device"), std::string::npos);
}

TEST_F(SdlBackendTest, TheDummyDeviceDecodesAndPlays) {
    UseDriver("dummy");
    AudioTesting::WriteFile(_dir.Path() / "sounds/tap.wav", Wav(0.5));
    Engine::Log::Capture log;
    const auto backend = CreateAudioBackend(AudioBackendKind::Sdl, _dir.Path());
    // The fallback to silence would make the rest meaningless, so a build without the dummy driver
    // skips instead of failing.
    if (backend->Name() != "SDL2_mixer") GTEST_SKIP() << "no dummy audio driver in this SDL build";
    const auto clip = backend->LoadClip("sounds/tap.wav");
    ASSERT_TRUE(clip);
    EXPECT_NEAR(clip->LengthSeconds(), 0.5, 1e-3);
    auto mixer = std::make_shared<AudioMixer>();
    auto source = backend->CreateSource({});
    source->SetOutput(mixer->FindGroup("Sfx"), mixer);
    source->PlayOneShot(clip);
    source->Stop();
    EXPECT_TRUE(log.Errors().empty());
}

}  // namespace
