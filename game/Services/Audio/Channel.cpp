/*
 * Holds what the channel kinds share: a source that is never null, stopping it, and routing it to
 * the mixer group named by the derived class's type.
 */
#include "game/Services/Audio/Channel.h"

#include <stdexcept>

#include "game/CoreUtilities/DebugManager.h"

namespace QuorvexGames::Ramfold::Services::Audio {

Channel::Channel(std::shared_ptr<Engine::Audio::AudioSource> audioSource) : _audioSource(std::move(audioSource)) {
    if (!_audioSource) throw std::invalid_argument("Channel needs an audio source");
}

void Channel::Stop() {
    _audioSource->Stop();
    _audioSource->SetClip(nullptr);
    // After this, IsNewSound() is true again for the clip that was just stopped.
    _currentClip = nullptr;
}

void Channel::SetMixer(const std::shared_ptr<Engine::Audio::AudioMixer>& mixer) {
    const std::string key = GetGroupKey();
    // A null mixer gives an empty list, so it ends in the same error branch as a missing group.
    const auto groups = mixer ? mixer->FindMatchingGroups(key) : decltype(mixer->FindMatchingGroups(key)){};
    if (groups.empty()) {
        DebugManager::WriteError("[Channel] Mixer group is missing for key " + key + ".");
        _audioSource->SetOutput(nullptr, nullptr);
        return;
    }
    _audioSource->SetOutput(groups.front(), mixer);
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
