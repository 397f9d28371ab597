/*
 * Switches the music on the source, stopping the old clip before the new one is assigned and
 * started.
 */
#include "game/Services/Audio/ChannelMusic.h"

namespace QuorvexGames::Ramfold::Services::Audio {

void ChannelMusic::Play(AudioClipPtr clip) {
    _audioSource->Stop();
    _audioSource->SetClip(clip);
    _audioSource->Play();
    _currentClip = std::move(clip);
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
