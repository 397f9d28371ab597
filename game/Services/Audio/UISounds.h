#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/IAudioService.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// Lets a view template play catalogue sounds from its events. An empty id picks
// one of the template's ids at random ("Left empty to play default").
class UISounds {
public:
    UISounds(std::string objectName, std::vector<std::string> soundID, SoundChannelType channelType)
        : _objectName(std::move(objectName)), _soundID(std::move(soundID)), _channelType(channelType) {}
    virtual ~UISounds() = default;

    void Construct(std::shared_ptr<IAudioService> audioService) { _audioService = std::move(audioService); }

    virtual void PlaySound(const std::string& id);
    void PlayVFXSound(const std::string& id);
    void PlayUISound(const std::string& id);
    void PlaySoundOnce(const std::string& id);
    void StopSound();

protected:
    // The id to play; empty when there is none.
    std::string ChooseId(const std::string& id) const;
    void Play(SoundChannelType channelType, const std::string& id, bool once);

    std::string _objectName;
    std::vector<std::string> _soundID;
    SoundChannelType _channelType;
    std::shared_ptr<IAudioService> _audioService;
};

// Lets a view template start and stop its music.
class BackgroundMusic {
public:
    explicit BackgroundMusic(std::string soundID) : _soundID(std::move(soundID)) {}

    // Only the audio service is kept.
    void Init(std::shared_ptr<IAudioService> audioService, const std::shared_ptr<AssetLoader::IAssetLoader>&) {
        _audioService = std::move(audioService);
    }

    void PlayMusic(const std::string& musicID);
    void StopMusic();

private:
    std::string _soundID;
    std::shared_ptr<IAudioService> _audioService;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio
