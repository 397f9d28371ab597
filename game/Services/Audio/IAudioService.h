#pragma once

#include <string>

#include "game/Services/Audio/AudioType.h"
#include "game/Services/Audio/Channel.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// The game's sounds and music, and the volumes of the three mixer groups in
// decibels (-80 muted .. 0 full).
class IAudioService : public IInitialize {
public:
    ~IAudioService() override = default;

    // The clip under an asset key, on a free channel of the pool (reserved while it loads).
    virtual void PlaySound(SoundChannelType channelType, const std::string& key) = 0;
    virtual void PlaySoundFromLocalDatabase(SoundChannelType channelType, const std::string& key) = 0;
    // As above, unless a channel of the pool is playing that clip now.
    virtual void PlaySoundOnceFromLocalDatabase(SoundChannelType channelType, const std::string& key) = 0;
    virtual void PlaySound(SoundChannelType channelType, AudioClipPtr audioClip) = 0;
    virtual void StopSound() = 0;
    virtual void PlayMusicFromLocalDatabase(const std::string& key) = 0;
    // Restarts the music even when it is the clip already playing.
    virtual void PlayMusic(const std::string& key) = 0;
    // The clip already playing keeps playing.
    virtual void PlayMusic(AudioClipPtr audioClip) = 0;
    virtual void StopMusic() = 0;
    virtual float GetVolumeByType(AudioType type) = 0;
    virtual bool IsMutedByType(AudioType type) = 0;
    virtual void SetMuteMaster(bool isMuteOn) = 0;
    virtual void SetVolumeMaster(float value) = 0;
    virtual void SetMuteByType(AudioType type, bool isMuteOn) = 0;
    virtual void SetVolumeByType(AudioType type, float value) = 0;
    // Seconds.
    virtual void FadeinMasterVolume(float duration) = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio
