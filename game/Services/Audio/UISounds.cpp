/*
 * Passes sound and music requests from view templates on to the audio service. The public play
 * methods for effects differ in the pool and the once flag they hand to Play(), which settles the
 * id before it calls the service. Without a service, an effect logs an error, while the stop and
 * music calls do nothing.
 */
#include "game/Services/Audio/UISounds.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"

namespace QuorvexGames::Ramfold::Services::Audio {

std::string UISounds::ChooseId(const std::string& id) const {
    if (!id.empty()) return id;
    if (_soundID.empty()) return {};
    return CoreUtilities::ListUtils::GetRandom(_soundID);
}

void UISounds::Play(SoundChannelType channelType, const std::string& id, bool once) {
    const std::string chosen = ChooseId(id);
    // With neither an id nor defaults there is nothing to play, so a missing service is not logged
    // either.
    if (chosen.empty()) return;
    if (!_audioService) {
        DebugManager::WriteError("Audio service null " + _objectName);
        return;
    }
    if (once) {
        _audioService->PlaySoundOnceFromLocalDatabase(channelType, chosen);
    } else {
        _audioService->PlaySoundFromLocalDatabase(channelType, chosen);
    }
}

void UISounds::PlaySound(const std::string& id) { Play(_channelType, id, false); }

void UISounds::PlayVFXSound(const std::string& id) { Play(SoundChannelType::Sfx, id, false); }

void UISounds::PlayUISound(const std::string& id) { Play(SoundChannelType::UI, id, false); }

void UISounds::PlaySoundOnce(const std::string& id) { Play(_channelType, id, true); }

void UISounds::StopSound() {
    if (_audioService) _audioService->StopSound();
}

void BackgroundMusic::PlayMusic(const std::string& musicID) {
    // There is a single default here, so an empty id needs no random pick.
    if (_audioService) _audioService->PlayMusicFromLocalDatabase(musicID.empty() ? _soundID : musicID);
}

void BackgroundMusic::StopMusic() {
    if (_audioService) _audioService->StopMusic();
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
