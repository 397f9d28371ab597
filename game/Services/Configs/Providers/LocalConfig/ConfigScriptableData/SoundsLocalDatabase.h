#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// A sound file by its content-relative path.
using AudioClip = std::string;

// An interface sound and its variants. AudioClips is none when the asset gives no list.
struct UxSounds {
    std::string SoundID;
    std::optional<std::vector<AudioClip>> AudioClips;
};

// A gameplay sound and its variants, as UxSounds.
struct GameplaySound {
    std::string SoundID;
    std::optional<std::vector<AudioClip>> AudioClips;
};

// A music track.
struct BackgroundSound {
    std::string SoundID;
    ScriptableData::AudioClip AudioClip;
};

void from_json(const nlohmann::json& json, UxSounds& sound);
void from_json(const nlohmann::json& json, GameplaySound& sound);
void from_json(const nlohmann::json& json, BackgroundSound& sound);

// The sound catalogue the audio service plays from.
class SoundsLocalDatabase : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "SoundsLocalDatabase";

    const std::vector<UxSounds>& UxSoundsList() const { return _uxSoundsList; }
    const std::vector<GameplaySound>& UxGameplaySoundList() const { return _uxGameplaySoundList; }
    const std::vector<BackgroundSound>& UxBackgroundSoundList() const { return _uxBackgroundSoundList; }

    // A random clip of the first entry with the id (exact match). None, without a
    // log, for an entry with no clips; none, logged, for no entry or no clip list.
    std::optional<AudioClip> GetUISoundsByID(const std::string& soundId) const;
    std::optional<AudioClip> GetSFXSoundByID(const std::string& soundId) const;
    // First background entry with the id, or null. Owned by the catalogue.
    const BackgroundSound* GetBackgroundSoundByID(const std::string& soundId) const;

    // A uniformly random entry; null when the list is empty.
    const UxSounds* GetRandomUISound() const;
    const GameplaySound* GetRandomGamePlaySound() const;
    const BackgroundSound* GetRandomBackgroundSound() const;

    friend void from_json(const nlohmann::json& json, SoundsLocalDatabase& database);

private:
    std::vector<UxSounds> _uxSoundsList;
    std::vector<GameplaySound> _uxGameplaySoundList;
    std::vector<BackgroundSound> _uxBackgroundSoundList;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
