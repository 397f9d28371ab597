/*
 * Plays the sound element kept at a star's index, and does nothing when the list is unset or the
 * element at that index is gone.
 */
#include "game/MVC_UI/Components/StarSounds.h"

namespace QuorvexGames::Ramfold::MVC::Components {

void StarSounds::PlayStarSound(int starIndex) {
    if (!_starSounds || starIndex < 0 || static_cast<std::size_t>(starIndex) >= _starSounds->size()) return;
    if (auto* element = (*_starSounds)[static_cast<std::size_t>(starIndex)].Get()) element->PlaySound();
}

}  // namespace QuorvexGames::Ramfold::MVC::Components
