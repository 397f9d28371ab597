/*
 * Declares the audio service, which joins a sound catalogue, the channels and a mixer behind one
 * interface. InitializeAsync must finish first: until then the pools are empty, the music channel
 * and mixer are null, and play requests end without a sound. The sound calls come in three forms,
 * by asset key, by catalogue id and by clip, and the first loads in the background while the other
 * two pick their channel before returning.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Reactive/Disposable.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/AudioChannelsConfiguration.h"
#include "game/Services/Audio/AudioSourceContainer.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// Plays sounds on two fixed pools of effect channels and music on one channel,
// and keeps the mixer volumes. Nothing plays before InitializeAsync has ended.
// Create with std::make_shared.
class AudioService final : public IAudioService,
                           public Engine::Reactive::IDisposable,
                           public std::enable_shared_from_this<AudioService> {
public:
    using SoundsLocalDatabase = Configs::Providers::LocalConfig::ScriptableData::SoundsLocalDatabase;

    // Throws std::invalid_argument when any of the four is null, so the methods use them without
    // checking.
    AudioService(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader, std::shared_ptr<User::IUserService> dataService,
                 std::shared_ptr<AudioChannelsConfiguration> audioConfiguration,
                 std::shared_ptr<AudioSourceContainer> audioContainer);

    // Loads the catalogue, makes the channels and applies the saved Music and Sfx volumes.
    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "AudioService"; }

    // The key goes to the asset loader, not to the catalogue. The channel is reserved before the
    // load starts, so a slow load keeps one channel of the pool busy.
    void PlaySound(SoundChannelType channelType, const std::string& key) override;
    void PlaySoundFromLocalDatabase(SoundChannelType channelType, const std::string& key) override;
    // Skips the sound when a channel of the same pool does not count its clip as new.
    void PlaySoundOnceFromLocalDatabase(SoundChannelType channelType, const std::string& key) override;
    void PlaySound(SoundChannelType channelType, AudioClipPtr audioClip) override;
    void StopSound() override;
    void PlayMusicFromLocalDatabase(const std::string& key) override;
    void PlayMusic(const std::string& key) override;
    void PlayMusic(AudioClipPtr audioClip) override;
    void StopMusic() override;
    float GetVolumeByType(AudioType type) override;
    // True when the level is at -80 dB, whether set by a mute or by a volume that low.
    bool IsMutedByType(AudioType type) override;
    void SetMuteMaster(bool isMuteOn) override;
    void SetVolumeMaster(float value) override;
    void SetMuteByType(AudioType type, bool isMuteOn) override;
    // In decibels, clamped to -80..0; NaN is logged and becomes 0.
    void SetVolumeByType(AudioType type, float value) override;
    // Drops Master to -80 dB at once and raises it to 0 over the duration, in seconds of the frame
    // loop's scaled time. A new call replaces a fade still running.
    void FadeinMasterVolume(float duration) override;

    // Stops the fade and the channels' waits.
    void Dispose() override;

    // These return the service's own containers, so the references hold only as long as the
    // service does, and InitializeAsync replaces their contents.
    const std::vector<std::shared_ptr<ChannelSfx>>& ChannelsUI() const { return _channelsUI; }
    const std::vector<std::shared_ptr<ChannelSfx>>& ChannelsSfx() const { return _channelsSfx; }
    const std::shared_ptr<ChannelMusic>& ChannelMusicOf() const { return _channelMusic; }

private:
    // The mixer range in decibels. The lower end also serves as the mute mark that IsMutedByType
    // compares with, so changing it changes what counts as muted.
    static constexpr float _minLevel = -80.0F;
    static constexpr float _maxLevel = 0.0F;

    std::vector<std::shared_ptr<ChannelSfx>>& PoolOf(SoundChannelType channelType);
    static std::shared_ptr<ChannelSfx> FirstAvailable(const std::vector<std::shared_ptr<ChannelSfx>>& pool);
    AudioClipPtr CatalogueClip(SoundChannelType channelType, const std::string& key);
    void WriteVolume(AudioType type, float decibels);
    void ApplySavedVolumes();

    std::shared_ptr<AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<User::IUserService> _dataService;
    std::shared_ptr<AudioSourceContainer> _audioContainer;
    // The same object the container gives its channels, so a volume written here acts on what they
    // play. Null until InitializeAsync sets it.
    std::shared_ptr<Engine::Audio::AudioMixer> _audioMixer;
    std::vector<std::shared_ptr<ChannelSfx>> _channelsSfx;
    std::vector<std::shared_ptr<ChannelSfx>> _channelsUI;
    std::shared_ptr<ChannelMusic> _channelMusic;
    // Null before initialization and when the loaded asset is not a catalogue, so each lookup
    // tests it first.
    std::shared_ptr<const SoundsLocalDatabase> _localDatabase;
    std::shared_ptr<AudioChannelsConfiguration> _audioConfiguration;
    // Belongs to the latest fade; FadeinMasterVolume cancels and replaces it.
    Engine::Tasks::CancellationTokenSource _fadeSource;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio
