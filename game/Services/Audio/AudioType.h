#pragma once

#include <string>

namespace QuorvexGames::Ramfold::Services::Audio {

// Mixer groups; each name is also the group's volume parameter and the group
// path a channel is routed to.
enum class AudioType { Master = 0, Sfx = 1, Music = 2 };

// The two effect pools.
enum class SoundChannelType { UI = 0, Sfx = 1 };

// "Master", "Sfx" or "Music"; a value outside the enumeration is a programming
// error (std::out_of_range naming "type").
std::string AudioTypeName(AudioType type);

}  // namespace QuorvexGames::Ramfold::Services::Audio
