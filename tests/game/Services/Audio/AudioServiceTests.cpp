/*
 * Checks the audio service by what reaches a silent backend, which records play calls instead of
 * sounding them. The fixture writes a small content folder, and Start builds the loader, source
 * container and service over it, runs frames until start-up completes, then clears the recorded
 * calls. Tests change the mixer or saved settings before Start, because start-up reads them, and
 * move the loop's clock by hand to end clips, loads and fades. Two tests drive a single ChannelSfx
 * directly, and the last one runs the service on the shipped content.
 */
#include <cmath>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/DiContainer.h"
#include "engine/Audio/SilentAudioBackend.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "engine/Scene/SceneManager.h"
#include "game/MVC_UI/Components/BackgroundMusicElement.h"
#include "game/Services/Audio/AudioService.h"
#include "game/Services/Audio/UISounds.h"
#include "tests/engine/Assets/AssetsTestContent.h"
#include "tests/engine/Audio/AudioTestFiles.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

using namespace QuorvexGames::Ramfold::Services::Audio;
using Engine::Audio::AudioCall;
using QuorvexGames::Ramfold::DebugManager;
namespace AssetLoaderNs = QuorvexGames::Ramfold::Services::AssetLoader;

// Master sits at -3 dB. Music names no volume of its own and is expected to read 0 dB unless a
// saved setting changes it.
constexpr const char* DEFAULT_MIXER = R"({"groups": [{"name": "Master", "volume": -3},
    {"name": "Sfx", "parent": "Master"}, {"name": "Music", "parent": "Master"}]})";

// The service on its own content folder: a catalogue of short, long and theme clips, the
// channel templates and a mixer, over the silent backend on the manual clock.
class AudioServiceTest : public ::testing::Test {
protected:
    // The clip lengths decide the clock steps in the tests: a 0.25 s tap is still busy after 200
    // ms and over after 300 ms. Changing a length means rechecking those steps.
    void SetUp() override {
        DebugManager::EnableLogs = true;
        _content.Write("sounds/short.wav", AudioTesting::Wav(0.25));
        _content.Write("sounds/long.wav", AudioTesting::Wav(1.0));
        _content.Write("sounds/theme_a.wav", AudioTesting::Wav(2.0));
        _content.Write("sounds/theme_b.wav", AudioTesting::Wav(3.0));
        _content.Write("assets/catalogue.json", R"({"assets": {
            "SoundsLocalDatabase": {"path": "SoundsLocalDatabase.json", "kind": "data"},
            "clips/long": {"path": "sounds/long.wav", "kind": "raw"},
            "clips/theme_b": {"path": "sounds/theme_b.wav", "kind": "raw"}}})");
        // An id is looked up in the list of its channel type, so tap does not exist for Sfx. The
        // gone entry names a file that is not written above, which gives the missing-file case.
        _content.Write("SoundsLocalDatabase.json", R"({
            "UxSoundsList": [{"SoundID": "tap", "AudioClips": ["sounds/short.wav"]},
                             {"SoundID": "hold", "AudioClips": ["sounds/long.wav"]},
                             {"SoundID": "gone", "AudioClips": ["sounds/missing.wav"]}],
            "UxGameplaySoundList": [{"SoundID": "baa", "AudioClips": ["sounds/long.wav"]}],
            "UxBackgroundSoundList": [{"SoundID": "theme_a", "AudioClip": "sounds/theme_a.wav"},
                                      {"SoundID": "theme_b", "AudioClip": "sounds/theme_b.wav"}]})");
        _content.Write("resources/Components/Audio/ChannelSfx.json", R"({"loop": false})");
        _content.Write("resources/Components/Audio/ChannelMusic.json", R"({"loop": true, "volume": 0.8})");
        WriteMixer(DEFAULT_MIXER);
    }
    // _service stays null in tests that build their own service, so the dispose is guarded. The
    // two frames give cancelled waits a chance to end while the loop still exists.
    void TearDown() override {
        if (_service) _service->Dispose();
        _loop.AdvanceFrames(2);
        DebugManager::EnableLogs = false;
    }

    void WriteMixer(const char* json) { _content.Write("resources/Components/Audio/AudioMixer.json", json); }

    // Builds and starts the service the way the container will.
    void Start() {
        auto assets = std::make_shared<Engine::Assets::AssetSystem>(_content.Root());
        auto loader = std::make_shared<AssetLoaderNs::AssetLoader>(assets);
        auto container = std::make_shared<AudioSourceContainer>(_backend);
        container->Construct(loader);
        _service = std::make_shared<AudioService>(loader, _user, std::make_shared<AudioChannelsConfiguration>(),
                                                  container);
        auto start = _service->InitializeAsync();
        // Start-up takes its assets over several frames, so the loop is stepped until the task
        // completes. The limit of 10 turns a hang into a failed assertion instead of an endless
        // loop.
        for (int i = 0; i < 10 && !start.IsCompleted(); ++i) _loop.Step(1.0 / 60.0);
        ASSERT_TRUE(start.IsCompletedSuccessfully());
        // Drops whatever start-up recorded, so the tests count their own calls from zero.
        _backend->ClearCalls();
    }

    // Source ids of the one-shots played, in order.
    std::vector<int> OneShotSources() const {
        std::vector<int> ids;
        for (const auto& call : _backend->CallsOf(AudioCall::Kind::PlayOneShot)) ids.push_back(call.source);
        return ids;
    }
    int UiSource(std::size_t i) const { return _service->ChannelsUI().at(i)->Source()->Id(); }
    // Gives a clip that is already loaded. PlaySound with a clip plays within the call, while
    // PlaySound with a key has to wait for a load.
    AudioClipPtr Clip(const std::string& path) const { return _backend->LoadClip(path); }

    // Member order matters. The loop comes first and, as members are destroyed in reverse,
    // outlives the service; _backend takes its root from _content, so _content must be declared
    // before it.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    AssetsTesting::TempContent _content;
    std::shared_ptr<Engine::Audio::SilentAudioBackend> _backend =
        std::make_shared<Engine::Audio::SilentAudioBackend>(_content.Root());
    std::shared_ptr<ProgressionFakes::UserService> _user = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<AudioService> _service;
};

TEST_F(AudioServiceTest, AFullPoolDropsTheSoundAndAChannelFreesAfterTheClipEvenAtTimeScaleZero) {
    Start();
    ASSERT_EQ(_service->ChannelsUI().size(), 2U);
    ASSERT_EQ(_service->ChannelsSfx().size(), 5U);
    // Three taps meet two UI channels, so the third finds both busy and is dropped, not queued.
    for (int i = 0; i < 3; ++i) _service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "tap");
    EXPECT_EQ(OneShotSources(), (std::vector<int>{UiSource(0), UiSource(1)}));

    // Scaled time stands still at 0, yet 200 + 100 = 300 ms on the loop's clock must still free
    // channels whose clip lasts 250 ms. The new tap then goes to channel 0, the first free one.
    _loop.SetTimeScale(0.0F);
    _loop.AdvanceTime(200);
    _service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "tap");
    EXPECT_EQ(OneShotSources().size(), 2U);  // 0.2 s of 0.25 s: still busy
    _loop.AdvanceTime(100);
    _service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "tap");
    EXPECT_EQ(OneShotSources(), (std::vector<int>{UiSource(0), UiSource(1), UiSource(0)}));
}

TEST_F(AudioServiceTest, AChannelIsReservedWhileItsSoundLoads) {
    Start();
    // Channel 0 is taken at the moment of the call, before the clip is there, so the next sound
    // goes to channel 1. The long clip is therefore recorded second although it was requested
    // first.
    _service->PlaySound(SoundChannelType::UI, std::string("clips/long"));  // loads on a later frame
    _service->PlaySound(SoundChannelType::UI, Clip("sounds/short.wav"));
    _service->PlaySound(SoundChannelType::UI, Clip("sounds/short.wav"));  // both channels taken: dropped
    EXPECT_EQ(OneShotSources(), std::vector<int>{UiSource(1)});
    _loop.AdvanceFrames(3);
    const auto plays = _backend->CallsOf(AudioCall::Kind::PlayOneShot);
    ASSERT_EQ(plays.size(), 2U);
    EXPECT_EQ(plays[1].source, UiSource(0));
    EXPECT_EQ(plays[1].clip, "sounds/long.wav");
}

TEST_F(AudioServiceTest, AFailedLoadGivesTheReservedChannelBack) {
    Start();
    Engine::Log::Capture log;
    // The key has no catalogue entry, so the load fails on a later frame. The channel must then
    // come free again, or each failed load would shrink the pool for good.
    _service->PlaySound(SoundChannelType::UI, std::string("clips/none"));
    EXPECT_FALSE(_service->ChannelsUI()[0]->Available());
    _loop.AdvanceFrames(3);
    EXPECT_TRUE(_service->ChannelsUI()[0]->Available());
    EXPECT_TRUE(log.Contains("[AssetsService] Missing addressable by key clips/none"));
}

TEST_F(AudioServiceTest, PlayOnceLooksAtWhatThePoolIsPlayingNow) {
    Start();
    // The second hold is refused because a UI channel is still playing that clip, while tap is a
    // different clip and takes channel 1. After 1.1 s the 1.0 s clip is over, so hold is accepted
    // again.
    _service->PlaySoundOnceFromLocalDatabase(SoundChannelType::UI, "hold");
    _service->PlaySoundOnceFromLocalDatabase(SoundChannelType::UI, "hold");
    _service->PlaySoundOnceFromLocalDatabase(SoundChannelType::UI, "tap");  // another clip plays
    EXPECT_EQ(OneShotSources(), (std::vector<int>{UiSource(0), UiSource(1)}));
    _loop.AdvanceTime(1100);
    _service->PlaySoundOnceFromLocalDatabase(SoundChannelType::UI, "hold");  // it has ended
    EXPECT_EQ(OneShotSources().size(), 3U);
}

TEST_F(AudioServiceTest, CatalogueMissesPlayNothing) {
    Start();
    Engine::Log::Capture log;
    _service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "nope");
    _service->PlaySoundFromLocalDatabase(SoundChannelType::Sfx, "tap");   // the lists are separate
    _service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "gone");   // its file is missing
    EXPECT_TRUE(OneShotSources().empty());
    EXPECT_TRUE(log.Contains("sound file \"sounds/missing.wav\" is missing"));
    // An unknown id is a quiet miss, but a channel type outside the enum throws.
    EXPECT_THROW(_service->PlaySoundFromLocalDatabase(static_cast<SoundChannelType>(7), "tap"), std::out_of_range);
}

TEST_F(AudioServiceTest, AScreensMusicStartsWhenItIsShownAndKeepsPlayingWhenShownAgain) {
    Start();
    Engine::Scene::SceneManager scenes;
    Engine::Scene::Node& screen = scenes.CreateScene("Menu")->CreateRoot("Screen", true);
    // The element is added while the screen is inactive, so nothing may play until it is first
    // shown. Hiding and showing the screen again must not start theme_a a second time, hence the
    // single Play expected below.
    screen.SetActive(false);
    screen.AddComponent<QuorvexGames::Ramfold::MVC::Components::BackgroundMusicElement>("theme_a", _service);
    _loop.AdvanceFrames(1);
    EXPECT_TRUE(_backend->CallsOf(AudioCall::Kind::Play).empty());  // hidden: silent
    screen.SetActive(true);
    screen.SetActive(false);
    screen.SetActive(true);
    _loop.AdvanceFrames(3);
    const auto plays = _backend->CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 1U);
    EXPECT_EQ(plays[0].clip, "sounds/theme_a.wav");
}

TEST(ChannelSfxTest, AnEarlierPlaysTimerDoesNotFreeALaterPlay) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    auto backend = std::make_shared<Engine::Audio::SilentAudioBackend>();
    auto channel = std::make_shared<ChannelSfx>(backend->CreateSource({}));
    auto shortClip = std::make_shared<Engine::Audio::AudioClip>("short", 0.3);
    auto longClip = std::make_shared<Engine::Audio::AudioClip>("long", 1.0);
    // The short clip's timer falls due at 300 ms, while the long clip runs from 100 to 1100 ms. At
    // 500 ms the old timer must not have released the channel; at 1200 ms the long clip's own wait
    // has. IsNewSound is false for the clip being played and true again once it has ended.
    channel->Play(shortClip);
    loop.AdvanceTime(100);
    channel->Play(longClip);
    loop.AdvanceTime(400);  // the short clip's time is up
    EXPECT_FALSE(channel->Available());
    EXPECT_FALSE(channel->IsNewSound(longClip));
    loop.AdvanceTime(700);
    EXPECT_TRUE(channel->Available());
    EXPECT_TRUE(channel->IsNewSound(longClip));
}

TEST(ChannelSfxTest, ACancelledWaitGivesTheChannelBack) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    auto backend = std::make_shared<Engine::Audio::SilentAudioBackend>();
    auto channel = std::make_shared<ChannelSfx>(backend->CreateSource({}));
    channel->Play(std::make_shared<Engine::Audio::AudioClip>("long", 5.0));
    // Dispose cancels the wait for the 5 s clip, and that cancelled wait must still release the
    // channel instead of leaving it busy.
    channel->Dispose();
    loop.AdvanceFrames(2);
    EXPECT_TRUE(channel->Available());
}

TEST_F(AudioServiceTest, VolumesAreClampedDecibels) {
    Start();
    struct Case {
        float value;
        float expected;
        bool muted;
    };
    // Volumes are kept between -80 and 0 dB, and the bottom counts as muted. So 5 is cut to 0,
    // -100 is raised to -80, and -80.0005 lands on -80 and reads as muted.
    for (const Case c : {Case{5.0F, 0.0F, false}, Case{-100.0F, -80.0F, true}, Case{-12.5F, -12.5F, false},
                         Case{-80.0005F, -80.0F, true}}) {
        _service->SetVolumeByType(AudioType::Sfx, c.value);
        EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Sfx), c.expected) << c.value;
        EXPECT_EQ(_service->IsMutedByType(AudioType::Sfx), c.muted) << c.value;
    }
    // Muting does not remember the level: unmuting goes to 0 dB, so a caller who wants -30 back
    // must set it again.
    _service->SetVolumeByType(AudioType::Music, -30.0F);
    _service->SetMuteByType(AudioType::Music, true);
    _service->SetMuteByType(AudioType::Music, false);
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Music), 0.0F);  // not the earlier -30

    // NaN compares false with both limits, so a plain clamp would let it through. The service must
    // log one error and leave the volume at 0 dB. The capture starts here so that it counts just
    // this call.
    Engine::Log::Capture log;
    _service->SetVolumeByType(AudioType::Music, std::nanf(""));
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Music), 0.0F);
    EXPECT_EQ(log.Errors().size(), 1U);
}

TEST_F(AudioServiceTest, SavedVolumesApplyAtStartAndGainsMultiplyThroughTheGroups) {
    _user->data->Settings()->SetVolumeMusic(-6.0F);
    _user->data->Settings()->SetVolumeSfx(-200.0F);  // out of range in the save
    Start();
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Master), -3.0F);  // the mixer's own
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Music), -6.0F);
    EXPECT_TRUE(_service->IsMutedByType(AudioType::Sfx));
    // A muted group gives a gain of exactly 0, not the tiny value that -80 dB would convert to.
    EXPECT_EQ(_service->ChannelsSfx()[0]->Source()->EffectiveGain(), 0.0F);
    // Decibels add along the group chain: Music -6 plus Master -3 gives -9 dB, about 0.355. Times
    // the 0.8 from the ChannelMusic template, the gain is about 0.284.
    EXPECT_NEAR(_service->ChannelMusicOf()->Source()->EffectiveGain(), 0.8 * std::pow(10.0, -9.0 / 20.0), 1e-4);
}

TEST_F(AudioServiceTest, WithoutASavedRecordTheMixerKeepsItsVolumes) {
    _user->data.reset();
    // Opened before Start because the message is logged during start-up, which must still succeed
    // without a saved record.
    Engine::Log::Capture log;
    Start();
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Music), 0.0F);
    EXPECT_TRUE(log.Contains("[AudioService] no saved settings"));
}

TEST_F(AudioServiceTest, MusicLoopsKeepsTheSameClipAndSwitchesOnANewOne) {
    Start();
    const int music = _service->ChannelMusicOf()->Source()->Id();
    // Four requests give three plays. The repeat of theme_a is ignored, theme_b by id replaces it,
    // and theme_b by key starts afresh although that clip is already on the channel.
    _service->PlayMusicFromLocalDatabase("theme_a");
    _service->PlayMusicFromLocalDatabase("theme_a");  // already playing: undisturbed
    _service->PlayMusicFromLocalDatabase("theme_b");
    _service->PlayMusic(std::string("clips/theme_b"));  // by key: restarts
    _loop.AdvanceFrames(3);
    const auto plays = _backend->CallsOf(AudioCall::Kind::Play);
    ASSERT_EQ(plays.size(), 3U);
    EXPECT_EQ(plays[0].clip, "sounds/theme_a.wav");
    EXPECT_EQ(plays[1].clip, "sounds/theme_b.wav");
    EXPECT_EQ(plays[2].clip, "sounds/theme_b.wav");
    for (const auto& play : plays) {
        EXPECT_EQ(play.source, music);
        EXPECT_EQ(play.value, 1.0F);  // looping
    }

    Engine::Log::Capture log;
    _service->PlayMusicFromLocalDatabase("nope");
    EXPECT_EQ(log.Errors(), std::vector<std::string>{"  PlayMusicFromLocalDatabase() => sound is null for nope "});
    // StopMusic also clears the assigned clip. Otherwise theme_b would still look like the current
    // music, and the next request for it would be ignored.
    _service->StopMusic();
    EXPECT_EQ(_service->ChannelMusicOf()->AssignedClip(), nullptr);
    _service->PlayMusicFromLocalDatabase("theme_b");  // after a stop it starts again
    EXPECT_EQ(_backend->CallsOf(AudioCall::Kind::Play).size(), 4U);
}

TEST_F(AudioServiceTest, AMissingMixerGroupIsAnErrorAndASilentChannel) {
    WriteMixer(R"({"groups": [{"name": "Master"}, {"name": "Sfx", "parent": "Master"}]})");
    Engine::Log::Capture log;
    Start();
    EXPECT_TRUE(log.Contains("[Channel] Mixer group is missing for key Music."));
    // Music without a group can still be asked to play, but at a gain of 0. The effect stays with
    // that channel: Sfx has its group and keeps a gain above 0.
    _service->PlayMusicFromLocalDatabase("theme_a");
    EXPECT_EQ(_service->ChannelMusicOf()->Source()->EffectiveGain(), 0.0F);
    _service->PlaySoundFromLocalDatabase(SoundChannelType::Sfx, "baa");
    EXPECT_EQ(OneShotSources().size(), 1U);
    EXPECT_GT(_service->ChannelsSfx()[0]->Source()->EffectiveGain(), 0.0F);
}

TEST_F(AudioServiceTest, FadingInAgainRestartsFromSilence) {
    Start();
    _service->FadeinMasterVolume(2.0F);
    _loop.AdvanceTime(1000);
    EXPECT_GT(_service->GetVolumeByType(AudioType::Master), -80.0F);
    // The first fade is one second in. The new one must drop to -80 dB at once, before another
    // frame runs.
    _service->FadeinMasterVolume(2.0F);
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Master), -80.0F);
    // One second is halfway through the new 2 s fade, about -56.6 dB. A first fade left running
    // would have reached 0 dB by now.
    _loop.AdvanceTime(1000);
    // In-sine halfway: -80 + 80 * (1 - cos(pi / 4)).
    EXPECT_NEAR(_service->GetVolumeByType(AudioType::Master), -80.0 + 80.0 * (1.0 - std::cos(M_PI / 4)), 0.01);
    _loop.AdvanceTime(1050);
    EXPECT_FLOAT_EQ(_service->GetVolumeByType(AudioType::Master), 0.0F);
}

TEST_F(AudioServiceTest, NothingPlaysBeforeTheStartAndStopSoundOnlyLogs) {
    // InitializeAsync is not called on this service, so requests by id, by key and for music must
    // be ignored.
    auto container = std::make_shared<AudioSourceContainer>(_backend);
    auto service = std::make_shared<AudioService>(
        std::make_shared<AssetLoaderNs::AssetLoader>(std::make_shared<Engine::Assets::AssetSystem>(_content.Root())),
        _user, std::make_shared<AudioChannelsConfiguration>(), container);
    service->PlaySoundFromLocalDatabase(SoundChannelType::UI, "tap");
    service->PlaySound(SoundChannelType::UI, std::string("clips/long"));
    service->PlayMusicFromLocalDatabase("theme_a");
    service->PlayMusic(std::string("clips/theme_b"));
    service->StopMusic();
    Engine::Log::Capture log;
    service->StopSound();
    // Frames run before the check because a load by key would reach the backend on a later frame.
    _loop.AdvanceFrames(3);
    EXPECT_TRUE(_backend->Calls().empty());
    EXPECT_TRUE(log.Contains("StopSound() => Not implemented!!!"));
}

TEST_F(AudioServiceTest, UISoundsPickADefaultIdOrNothing) {
    Start();
    UISounds none("EmptyButton", {}, SoundChannelType::UI);
    none.Construct(_service);
    none.PlaySound("");
    EXPECT_TRUE(OneShotSources().empty());

    UISounds tap("TapButton", {"tap"}, SoundChannelType::UI);
    tap.PlaySound("");
    Engine::Log::Capture log;
    // Without a service the request is logged under the object's own name and dropped. The same
    // object works normally once Construct has run.
    tap.PlaySound("");
    EXPECT_TRUE(log.Contains("Audio service null TapButton"));
    tap.Construct(_service);
    // PlayVFXSound goes to the Sfx pool even though this object was built for the UI channel,
    // while PlaySound uses the channel type from the constructor.
    tap.PlayVFXSound("baa");
    tap.PlaySound("");
    EXPECT_EQ(OneShotSources(), (std::vector<int>{_service->ChannelsSfx()[0]->Source()->Id(), UiSource(0)}));
}

// How the installers will build it: every collaborator comes from the container.
TEST_F(AudioServiceTest, TheServiceIsBuiltFromTheContainersServices) {
    using Engine::DI::DiContainer;
    using QuorvexGames::Ramfold::Services::User::IUserService;
    auto c = std::make_shared<DiContainer>();
    c->BindInstance<Engine::Audio::IAudioBackend>(_backend);
    c->BindInstance<IUserService>(_user);
    c->Bind<AssetLoaderNs::IAssetLoader>().To<AssetLoaderNs::AssetLoader>([this](DiContainer&) {
        return std::make_shared<AssetLoaderNs::AssetLoader>(std::make_shared<Engine::Assets::AssetSystem>(_content.Root()));
    });
    // One UI and three Sfx channels differ from the defaults of two and five, so the pool sizes
    // below prove that the service received this configuration.
    std::make_shared<AudioChannelsConfiguration>(1, 3)->InstallBindings(*c);
    c->Bind<AudioSourceContainer>().To<AudioSourceContainer>([](DiContainer& di) {
        auto container = std::make_shared<AudioSourceContainer>(di.Resolve<Engine::Audio::IAudioBackend>());
        container->Construct(di.Resolve<AssetLoaderNs::IAssetLoader>());
        return container;
    });
    // Interface and class share one binding, so resolving either must give the same object. Two
    // instances would mean two separate sets of channels.
    c->Bind<IAudioService, AudioService>().To<AudioService>([](DiContainer& di) {
        return std::make_shared<AudioService>(di.Resolve<AssetLoaderNs::IAssetLoader>(), di.Resolve<IUserService>(),
                                              di.Resolve<AudioChannelsConfiguration>(),
                                              di.Resolve<AudioSourceContainer>());
    });
    auto service = c->Resolve<AudioService>();
    auto start = service->InitializeAsync();
    _loop.AdvanceFrames(5);
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(service->ChannelsUI().size(), 1U);
    EXPECT_EQ(service->ChannelsSfx().size(), 3U);
    EXPECT_EQ(c->Resolve<IAudioService>(), service);
    c->Dispose();
}

// The shipped catalogue, mixer and channel templates start the service, and every clip
// the catalogue names is a readable sound.
TEST(ShippedAudioTest, EveryCatalogueClipLoads) {
    Engine::Loop::FrameLoop loop(true);
    Engine::Loop::ScopedCurrentLoop current(loop);
    auto backend = std::make_shared<Engine::Audio::SilentAudioBackend>();
    auto loader = std::make_shared<AssetLoaderNs::AssetLoader>(std::make_shared<Engine::Assets::AssetSystem>());
    auto container = std::make_shared<AudioSourceContainer>(backend);
    container->Construct(loader);
    auto service = std::make_shared<AudioService>(loader, ProgressionFakes::UserService::NewPlayer(),
                                                  std::make_shared<AudioChannelsConfiguration>(), container);
    Engine::Log::Capture log;
    auto start = service->InitializeAsync();
    for (int i = 0; i < 10 && !start.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
    ASSERT_TRUE(start.IsCompletedSuccessfully());

    auto load = loader->LoadAsync<AudioService::SoundsLocalDatabase>("SoundsLocalDatabase");
    loop.AdvanceFrames(3);
    ASSERT_TRUE(load.IsCompletedSuccessfully());
    const auto catalogue = load.Result();
    int clips = 0;
    // ASSERT returns from this lambda, not from the test, so a clip that fails to load is reported
    // with its path and the remaining ones are still checked.
    auto check = [&](const std::string& path, double minSeconds, double maxSeconds) {
        const auto clip = backend->LoadClip(path);
        ASSERT_TRUE(clip) << path;
        EXPECT_GE(clip->LengthSeconds(), minSeconds) << path;
        EXPECT_LE(clip->LengthSeconds(), maxSeconds) << path;
        ++clips;
    };
    for (const auto& entry : catalogue->UxSoundsList()) {
        // AudioClips is optional, and an entry without it counts as an empty list.
        for (const auto& path : entry.AudioClips.value_or(std::vector<std::string>{})) check(path, 0.05, 3.0);
    }
    for (const auto& entry : catalogue->UxGameplaySoundList()) {
        for (const auto& path : entry.AudioClips.value_or(std::vector<std::string>{})) check(path, 0.05, 3.0);
    }
    for (const auto& entry : catalogue->UxBackgroundSoundList()) check(entry.AudioClip, 10.0, 30.0);
    // Guards against a catalogue that parsed to empty lists, where the loops above would check
    // nothing and pass.
    EXPECT_GT(clips, 20);
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    service->PlayMusicFromLocalDatabase("menu_theme");
    EXPECT_EQ(backend->CallsOf(AudioCall::Kind::Play).size(), 1U);
    service->Dispose();
    loop.AdvanceFrames(2);
}

}  // namespace
