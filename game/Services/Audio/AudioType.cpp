/*
 * Gives each mixer group its text name, the key by which a channel finds its group in the mixer.
 */
#include "game/Services/Audio/AudioType.h"

#include <stdexcept>

namespace QuorvexGames::Ramfold::Services::Audio {

std::string AudioTypeName(Audio::AudioType type) {
    switch (type) {
        case AudioType::Master: return "Master";
        case AudioType::Sfx: return "Sfx";
        case AudioType::Music: return "Music";
    }
    // Reached only by a value cast from outside the enumeration.
    throw std::out_of_range("type");
}

}  // namespace QuorvexGames::Ramfold::Services::Audio
