#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/Audio/AudioMixer.h"
#include "engine/Audio/IAudioBackend.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/Audio/ChannelMusic.h"
#include "game/Services/Audio/ChannelSfx.h"

namespace QuorvexGames::Ramfold::Services::Audio {

// Makes the mixer and the channels from the built-in resources, on the sound
// backend it was given; also turns catalogue entries and loaded assets into clips.
class AudioSourceContainer {
public:
    static constexpr const char* _audioMixerPath = "Components/Audio/AudioMixer";
    static constexpr const char* _channelSfxTemplatePath = "Components/Audio/ChannelSfx";
    static constexpr const char* _channelMusicTemplatePath = "Components/Audio/ChannelMusic";

    explicit AudioSourceContainer(std::shared_ptr<Engine::Audio::IAudioBackend> backend);

    void Construct(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader);

    // The mixer, loaded once. A missing or unreadable mixer resource is a fault.
    std::shared_ptr<Engine::Audio::AudioMixer> GetAudioMixer();
    // count channels in creation order, routed to the mixer. A missing template is a fault.
    std::vector<std::shared_ptr<ChannelSfx>> CreateChannelsSfx(int count);
    std::shared_ptr<ChannelMusic> CreateChannelMusic();

    // A catalogue clip (a content-relative file); null, logged, when unreadable.
    AudioClipPtr GetClip(const std::string& path);
    // A loaded asset as a clip; null when it is no sound.
    AudioClipPtr ClipFromAsset(const std::shared_ptr<Engine::Assets::Object>& asset);

    const std::shared_ptr<Engine::Audio::IAudioBackend>& Backend() const { return _backend; }

private:
    Engine::Audio::AudioSourceSettings LoadTemplate(const char* path);
    AssetLoader::IAssetLoader& Loader() const;

    std::shared_ptr<Engine::Audio::IAudioBackend> _backend;
    std::shared_ptr<AssetLoader::IAssetLoader> _assetLoader;
    std::shared_ptr<Engine::Audio::AudioMixer> _audioMixer;
};

}  // namespace QuorvexGames::Ramfold::Services::Audio
