/*
 * Gives component tests a scene with animation services, a signal bus, captured logs and a silent
 * audio service. The services are tied to the loop of the scene fixture, so animations move only
 * as a test advances that loop. Sounds requested by catalogue key are kept in call order for the
 * test to compare.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/UI/AnimationServices.h"
#include "game/Services/Audio/IAudioService.h"
#include "tests/engine/Scene/SceneTestSupport.h"

namespace ComponentTesting {

// Records the catalogue sounds asked for as "UI:id" / "Sfx:id".
class FakeAudio : public QuorvexGames::Ramfold::Services::Audio::IAudioService {
public:
    using ChannelType = QuorvexGames::Ramfold::Services::Audio::SoundChannelType;
    using AudioType = QuorvexGames::Ramfold::Services::Audio::AudioType;
    // Completes at once, so a test need not step the loop to start the service.
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    std::string_view ClassName() const override { return "FakeAudio"; }
    bool IsNeedCheckInternet() const override { return false; }
    void PlaySound(ChannelType, const std::string&) override {}
    void PlaySoundFromLocalDatabase(ChannelType channel, const std::string& key) override {
        // Every channel other than UI is written with the Sfx prefix.
        played.push_back(std::string(channel == ChannelType::UI ? "UI:" : "Sfx:") + key);
    }
    void PlaySoundOnceFromLocalDatabase(ChannelType channel, const std::string& key) override {
        // Shares the record with the plain call and does not filter repeats: two calls leave two
        // equal lines.
        PlaySoundFromLocalDatabase(channel, key);
    }
    void PlaySound(ChannelType, QuorvexGames::Ramfold::Services::Audio::AudioClipPtr) override {}
    void StopSound() override {}
    void PlayMusicFromLocalDatabase(const std::string&) override {}
    void PlayMusic(const std::string&) override {}
    void PlayMusic(QuorvexGames::Ramfold::Services::Audio::AudioClipPtr) override {}
    void StopMusic() override {}
    // Volume and mute state are fixed answers; the setters below do not change them.
    float GetVolumeByType(AudioType) override { return 0.0F; }
    bool IsMutedByType(AudioType) override { return false; }
    void SetMuteMaster(bool) override {}
    void SetVolumeMaster(float) override {}
    void SetMuteByType(AudioType, bool) override {}
    void SetVolumeByType(AudioType, float) override {}
    void FadeinMasterVolume(float) override {}
    std::vector<std::string> played;
};

// A scene on the manual clock with the animation services, a signal bus and audio.
struct ComponentFixture : SceneTesting::SceneFixture {
    // The base class is built first, so its loop exists by the time the services take it.
    ComponentFixture() {
        services.Tweens = std::make_shared<Engine::Tween::TweenManager>(loop);
        services.Animators = std::make_shared<Engine::Animation::AnimatorSystem>(loop);
        services.Library = std::make_shared<Engine::Animation::AnimationLibrary>();
        services.Particles = std::make_shared<Engine::Particles::ParticleSystem>(loop);
    }
    // The loop counts in milliseconds, so Seconds(0.5) advances it by 500.
    void Seconds(double s) { loop.AdvanceTime(s * 1000.0); }

    Engine::Log::Capture log;
    Engine::UI::AnimationServices services;
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>();
};

}  // namespace ComponentTesting
