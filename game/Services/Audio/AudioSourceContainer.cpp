/*
 * Builds what AudioService plays through: one mixer, and channels made from templates in the
 * built-in resources with sources from the sound backend. The backend comes with the constructor
 * and the asset loader later through Construct, which must run before a mixer or channel is asked
 * for. A missing mixer or template throws, while clip lookups go straight to the backend and need
 * no loader.
 */
#include "game/Services/Audio/AudioSourceContainer.h"

#include <stdexcept>

#include "engine/Assets/AssetCast.h"

namespace QuorvexGames::Ramfold::Services::Audio {

using Engine::Audio::AudioMixer;
using Engine::Audio::AudioSourceSettings;
using Engine::Audio::MixerLayout;

AudioSourceContainer::AudioSourceContainer(std::shared_ptr<Engine::Audio::IAudioBackend> backend)
    : _backend(std::move(backend)) {
    if (!_backend) throw std::invalid_argument("AudioSourceContainer needs a sound backend");
}

void AudioSourceContainer::Construct(std::shared_ptr<AssetLoader::IAssetLoader> assetLoader) {
    _assetLoader = std::move(assetLoader);
}

// Makes a wrong call order show as a clear exception instead of a null dereference. Passing null
// to Construct ends here as well.
AssetLoader::IAssetLoader& AudioSourceContainer::Loader() const {
    if (!_assetLoader) throw std::logic_error("AudioSourceContainer used before Construct");
    return *_assetLoader;
}

std::shared_ptr<AudioMixer> AudioSourceContainer::GetAudioMixer() {
    // Kept after the first call so that the channels and the volume controls share one mixer.
    // Without this, each call that finds a layout would build another mixer, and volumes set on
    // one would not reach channels attached to the next.
    if (_audioMixer) return _audioMixer;
    const auto asset = Loader().LoadObjectFromResources(_audioMixerPath);
    // The resource may be a ready mixer, which is used as it is, or only a layout, from which a
    // mixer is built.
    if (auto mixer = std::dynamic_pointer_cast<AudioMixer>(asset)) {
        _audioMixer = mixer;
    } else if (auto layout = Engine::Assets::AssetAs<MixerLayout>(asset)) {
        _audioMixer = std::make_shared<AudioMixer>(*layout);
    } else {
        throw std::runtime_error(std::string("[AudioSourceContainer] the audio mixer \"") + _audioMixerPath +
                                 "\" is missing from the built-in resources or unreadable");
    }
    return _audioMixer;
}

// Returns the settings by value, so callers do not hold on to the loaded asset.
AudioSourceSettings AudioSourceContainer::LoadTemplate(const char* path) {
    const auto settings = Loader().LoadFromResources<AudioSourceSettings>(path);
    if (!settings) {
        throw std::runtime_error(std::string("[AudioSourceContainer] the channel template \"") + path +
                                 "\" is missing from the built-in resources or unreadable");
    }
    return *settings;
}

// The template and mixer are fetched before the loop, so a broken install throws even when count
// is zero or less; with both present such a count gives an empty list.
std::vector<std::shared_ptr<ChannelSfx>> AudioSourceContainer::CreateChannelsSfx(int count) {
    const auto settings = LoadTemplate(_channelSfxTemplatePath);
    const auto mixer = GetAudioMixer();
    std::vector<std::shared_ptr<ChannelSfx>> channels;
    for (int i = 0; i < count; ++i) {
        // Each channel gets a source of its own, as one source shared by the pool would defeat
        // playing several sounds at once.
        auto channel = std::make_shared<ChannelSfx>(_backend->CreateSource(settings));
        channel->SetMixer(mixer);
        channels.push_back(std::move(channel));
    }
    return channels;
}

std::shared_ptr<ChannelMusic> AudioSourceContainer::CreateChannelMusic() {
    const auto settings = LoadTemplate(_channelMusicTemplatePath);
    auto channel = std::make_shared<ChannelMusic>(_backend->CreateSource(settings));
    // Music goes through the same mixer as the effects; only its template differs.
    channel->SetMixer(GetAudioMixer());
    return channel;
}

AudioClipPtr AudioSourceContainer::GetClip(const std::string& path) { return _backend->LoadClip(path); }

AudioClipPtr AudioSourceContainer::ClipFromAsset(const std::shared_ptr<Engine::Assets::Object>& asset) {
    return _backend->ClipFromAsset(asset);
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
