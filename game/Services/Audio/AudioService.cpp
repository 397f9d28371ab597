/*
 * Routes sound and music requests to channels and volume requests to the mixer, both of which
 * InitializeAsync obtains from the AudioSourceContainer. A sound comes as an asset key, which is
 * loaded first, as a catalogue id, which is resolved to a clip, or as a ready clip; it then goes
 * to the first free channel of its pool and is dropped when none is free. Music goes to one
 * channel in the same three ways. Volumes are in decibels from -80 to 0, and volume changes
 * outside the fade pass through WriteVolume. The loads and the fade run as forgotten tasks holding
 * their own shared pointers, so they do not reach back into the service.
 */
#include "game/Services/Audio/AudioService.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/FloatUtils.h"

namespace QuorvexGames::Ramfold::Services::Audio {

using Engine::Tasks::CancellationToken;
using Engine::Tasks::Task;

namespace {

constexpr const char* TAG = "[AudioService] ";

// Loads a sound for a channel that PlaySound has already reserved. Failures are logged here
// because the task is forgotten and no caller waits for its result.
Task<void> LoadAndPlay(std::shared_ptr<AssetLoader::IAssetLoader> loader,
                       std::shared_ptr<AudioSourceContainer> container, std::shared_ptr<ChannelSfx> channel,
                       int ticket, std::string key) {
    AudioClipPtr clip;
    try {
        auto load = loader->LoadObjectAsync(key);
        auto asset = co_await std::move(load);
        clip = container->ClipFromAsset(asset);
        if (!clip) DebugManager::WriteError(std::string(TAG) + "the asset \"" + key + "\" is not a sound");
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string(TAG) + e.what());
    }
    // The ticket is checked again after the wait: a clip that arrives when the reservation no
    // longer holds is dropped instead of cutting into what the channel does now. A failed load
    // gives the reservation back, so the channel does not stay taken for a sound that will not
    // come.
    if (!clip || !channel->HoldsReservation(ticket)) {
        channel->CancelReservation(ticket);
        co_return;
    }
    channel->Play(std::move(clip));
}

// Unlike LoadAndPlay this needs no ticket, as there is only one music channel. An asset that is
// not a sound leaves the current music as it is, and a load exception leaves through the task.
Task<void> LoadAndPlayMusic(std::shared_ptr<AssetLoader::IAssetLoader> loader,
                            std::shared_ptr<AudioSourceContainer> container, std::shared_ptr<ChannelMusic> channel,
                            std::string key) {
    auto load = loader->LoadObjectAsync(key);
    auto asset = co_await std::move(load);
    auto clip = container->ClipFromAsset(asset);
    if (!clip) {
        DebugManager::WriteError(std::string(TAG) + "the asset \"" + key + "\" is not a sound");
        co_return;
    }
    channel->Play(std::move(clip));
}

// An in-sine ease from -80 dB to 0 dB on the scaled clock.
Task<void> FadeIn(std::shared_ptr<Engine::Audio::AudioMixer> mixer, float duration, CancellationToken token) {
    auto& loop = Engine::Loop::FrameLoop::Main();
    const double start = loop.Time();
    while (true) {
        auto frame = Engine::Tasks::NextFrame(token);
        co_await std::move(frame);
        // A duration of zero or less counts as finished, so the level goes to 0 dB after one
        // frame.
        const double t = duration > 0.0F ? (loop.Time() - start) / duration : 1.0;
        // Ending at 1 also keeps the curve in range: at t = 1.2 the formula below would give about
        // +24.7 dB. Writing 0 directly makes the last step exact, whatever the frame timing.
        if (t >= 1.0) {
            mixer->SetFloat("Master", 0.0F);
            co_return;
        }
        // The rise is slow at first and steepest at the end. With a duration of 2 s, after 1 s t
        // is 0.5, eased is 1 - cos(pi/4), about 0.293, and the level is about -56.6 dB.
        const double eased = 1.0 - std::cos(t * std::numbers::pi / 2.0);
        mixer->SetFloat("Master", static_cast<float>(-80.0 + 80.0 * eased));
    }
}

}  // namespace

AudioService::AudioService(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
                           std::shared_ptr<User::IUserService> dataService,
                           std::shared_ptr<AudioChannelsConfiguration> audioConfiguration,
                           std::shared_ptr<AudioSourceContainer> audioContainer)
    : _assetLoader(std::move(assetLoader)),
      _dataService(std::move(dataService)),
      _audioContainer(std::move(audioContainer)),
      _audioConfiguration(std::move(audioConfiguration)) {
    if (!_assetLoader || !_dataService || !_audioConfiguration || !_audioContainer) {
        throw std::invalid_argument("AudioService needs an asset loader, a user service, a configuration and a container");
    }
}

Task<void> AudioService::InitializeAsync() {
    // Members are written after the wait below, so the coroutine keeps the service alive until it
    // has finished.
    auto self = shared_from_this();
    auto load = _assetLoader->LoadAsync<SoundsLocalDatabase>(std::string(SoundsLocalDatabase::ASSET_KEY));
    auto database = co_await std::move(load);
    // Start-up goes on without a catalogue: lookups by id then find nothing, while sounds asked
    // for by asset key or as clips still play. A load that throws is not caught and ends
    // initialization before any channel exists.
    if (!database) DebugManager::WriteError(std::string(TAG) + "the sound catalogue does not read as one; no sounds");
    _localDatabase = std::move(database);
    _audioMixer = _audioContainer->GetAudioMixer();
    _channelsUI = _audioContainer->CreateChannelsSfx(_audioConfiguration->UIChannelsCount());
    _channelsSfx = _audioContainer->CreateChannelsSfx(_audioConfiguration->SfxChannelsCount());
    _channelMusic = _audioContainer->CreateChannelMusic();
    // Comes after the mixer is set, because WriteVolume can only log an error without one.
    ApplySavedVolumes();
}

// Takes the Music and Sfx levels from the user's data; Master is not written here. Going through
// SetVolumeByType means that saved values outside the range are clamped.
void AudioService::ApplySavedVolumes() {
    const auto data = _dataService->GetData();
    const auto settings = data ? data->Settings() : nullptr;
    if (!settings) {
        DebugManager::WriteError(std::string(TAG) + "no saved settings; the volumes stay as the mixer has them");
        return;
    }
    SetVolumeByType(AudioType::Music, settings->VolumeMusic());
    SetVolumeByType(AudioType::Sfx, settings->VolumeSfx());
}

// Any type other than Sfx gets the UI pool; CatalogueClip is stricter and throws for a type it
// does not know.
std::vector<std::shared_ptr<ChannelSfx>>& AudioService::PoolOf(SoundChannelType channelType) {
    return channelType == SoundChannelType::Sfx ? _channelsSfx : _channelsUI;
}

// Searches in pool order and gives null when every channel is busy. Callers then drop the sound
// instead of queueing it: with two UI channels taken, a third UI sound is not heard.
std::shared_ptr<ChannelSfx> AudioService::FirstAvailable(const std::vector<std::shared_ptr<ChannelSfx>>& pool) {
    for (const auto& channel : pool) {
        if (channel->Available()) return channel;
    }
    return nullptr;
}

void AudioService::PlaySound(SoundChannelType channelType, const std::string& key) {
    auto channel = FirstAvailable(PoolOf(channelType));
    if (!channel) return;
    // Taken now, so a sound started while this one loads finds another channel.
    const int ticket = channel->Reserve();
    Engine::Tasks::Forget(LoadAndPlay(_assetLoader, _audioContainer, std::move(channel), ticket, key));
}

// Turns a catalogue id into a clip through the path stored for it. An unknown id or an absent
// catalogue gives null, which callers take as nothing to play and do not log.
AudioClipPtr AudioService::CatalogueClip(SoundChannelType channelType, const std::string& key) {
    std::optional<std::string> path;
    switch (channelType) {
        case SoundChannelType::Sfx:
            if (_localDatabase) path = _localDatabase->GetSFXSoundByID(key);
            break;
        case SoundChannelType::UI:
            if (_localDatabase) path = _localDatabase->GetUISoundsByID(key);
            break;
        default: throw std::out_of_range("channelType");
    }
    return path ? _audioContainer->GetClip(*path) : nullptr;
}

void AudioService::PlaySoundFromLocalDatabase(SoundChannelType channelType, const std::string& key) {
    auto clip = CatalogueClip(channelType, key);
    if (clip) PlaySound(channelType, std::move(clip));
}

void AudioService::PlaySoundOnceFromLocalDatabase(SoundChannelType channelType, const std::string& key) {
    auto clip = CatalogueClip(channelType, key);
    if (!clip) return;
    const auto& pool = PoolOf(channelType);
    // One channel of the pool that does not count the clip as new is enough to skip it. Only the
    // pool of this type is searched, so the same clip on the other pool does not matter.
    if (std::any_of(pool.begin(), pool.end(), [&](const auto& channel) { return !channel->IsNewSound(clip); })) return;
    PlaySound(channelType, std::move(clip));
}

void AudioService::PlaySound(SoundChannelType channelType, AudioClipPtr audioClip) {
    if (!audioClip) return;
    if (auto channel = FirstAvailable(PoolOf(channelType))) channel->Play(std::move(audioClip));
}

void AudioService::StopSound() { DebugManager::WriteLog("StopSound() => Not implemented!!!"); }

void AudioService::PlayMusicFromLocalDatabase(const std::string& key) {
    // Checking for the catalogue first lets a missing one and an unknown id share the error below.
    const auto* entry = _localDatabase ? _localDatabase->GetBackgroundSoundByID(key) : nullptr;
    if (entry == nullptr) {
        DebugManager::WriteError("PlayMusicFromLocalDatabase() => sound is null for " + key);
        return;
    }
    PlayMusic(_audioContainer->GetClip(entry->AudioClip));
}

void AudioService::PlayMusic(const std::string& key) {
    if (!_channelMusic) return;
    Engine::Tasks::Forget(LoadAndPlayMusic(_assetLoader, _audioContainer, _channelMusic, key));
}

void AudioService::PlayMusic(AudioClipPtr audioClip) {
    // Asking again for the clip already assigned leaves the music running instead of restarting
    // it. The overload taking an asset key does not come through here, so it has no such check.
    if (!audioClip || !_channelMusic || _channelMusic->AssignedClip() == audioClip) return;
    _channelMusic->Play(std::move(audioClip));
}

void AudioService::StopMusic() {
    if (_channelMusic) _channelMusic->Stop();
}

// A missing mixer or parameter is logged and reads as 0 dB, the full level, so IsMutedByType
// answers false for it.
float AudioService::GetVolumeByType(AudioType type) {
    const std::string name = AudioTypeName(type);
    float value = 0.0F;
    if (!_audioMixer || !_audioMixer->GetFloat(name, value)) {
        DebugManager::WriteError(std::string(TAG) + "the mixer has no volume \"" + name + "\"");
        return 0.0F;
    }
    return value;
}

// Muted means that the level sits at the floor of -80 dB, however it got there: SetVolumeByType
// with -90 is clamped to -80 and so reads as muted too.
bool AudioService::IsMutedByType(AudioType type) {
    return CoreUtilities::FloatUtils::IsFloatsEqual(GetVolumeByType(type), _minLevel);
}

void AudioService::SetMuteMaster(bool isMuteOn) { SetMuteByType(AudioType::Master, isMuteOn); }

void AudioService::SetVolumeMaster(float value) { SetVolumeByType(AudioType::Master, value); }

// No earlier level is remembered. A type at -20 dB that is muted and then unmuted comes back at 0
// dB, so a caller wanting -20 again must set it.
void AudioService::SetMuteByType(AudioType type, bool isMuteOn) { WriteVolume(type, isMuteOn ? _minLevel : _maxLevel); }

void AudioService::SetVolumeByType(AudioType type, float value) {
    // Tested before the clamp, because comparisons with NaN are false and std::clamp would pass it
    // on to the mixer. Ordinary values outside the range are pulled in: 6 becomes 0 and -100
    // becomes -80.
    if (std::isnan(value)) {
        DebugManager::WriteError(std::string(TAG) + AudioTypeName(type) + " volume is not a number; 0 dB is used");
        value = _maxLevel;
    }
    WriteVolume(type, std::clamp(value, _minLevel, _maxLevel));
}

void AudioService::WriteVolume(AudioType type, float decibels) {
    const std::string name = AudioTypeName(type);
    if (!_audioMixer || !_audioMixer->SetFloat(name, decibels)) {
        DebugManager::WriteError(std::string(TAG) + "the mixer has no volume \"" + name + "\"");
    }
}

void AudioService::FadeinMasterVolume(float duration) {
    // The running fade is cancelled first, or two fades would write Master in turn. A cancelled
    // source stays cancelled, so the new fade needs a fresh one.
    _fadeSource.Cancel();
    _fadeSource = Engine::Tasks::CancellationTokenSource();
    // Written at once because FadeIn waits a frame before its first write, and that frame would
    // otherwise sound at the old level.
    WriteVolume(AudioType::Master, _minLevel);
    if (!_audioMixer) return;
    Engine::Tasks::Forget(FadeIn(_audioMixer, duration, _fadeSource.Token()));
}

void AudioService::Dispose() {
    // The fade task holds the mixer itself and would keep writing Master after the service is gone
    // if it were not cancelled.
    _fadeSource.Cancel();
    for (const auto& channel : _channelsUI) channel->Dispose();
    for (const auto& channel : _channelsSfx) channel->Dispose();
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
