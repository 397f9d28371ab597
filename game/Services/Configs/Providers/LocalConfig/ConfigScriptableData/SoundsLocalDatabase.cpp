/*
 * Looks up sounds by id or at random in three separate lists: UI, gameplay and background. UI and
 * gameplay entries can hold several clips, so a lookup by id draws one of them and returns it,
 * while background lookups and random entry draws return pointers into the lists. Those pointers
 * hold only as long as the database lives and its lists are not read again.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/Random/Random.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/ListUtils.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

namespace {

// The first entry with the id decides, even if a later duplicate has clips. A matching entry
// without a clip list ends in the log line below, just like an unknown id; one with an empty list
// returns nothing and logs nothing.
template <typename Entry>
std::optional<AudioClip> RandomClipOf(const std::vector<Entry>& list, const std::string& soundId) {
    for (const auto& entry : list) {
        if (entry.SoundID != soundId) continue;
        if (!entry.AudioClips.has_value()) break;
        if (entry.AudioClips->empty()) return std::nullopt;
        return CoreUtilities::ListUtils::GetRandom(*entry.AudioClips);
    }
    // Both lists report under the UI list's name.
    DebugManager::WriteLog("UxSoundsList has no the sound - " + soundId + " ", "SoundsLocalDatabase");
    return std::nullopt;
}

template <typename Entry>
const Entry* RandomEntryOf(const std::vector<Entry>& list) {
    if (list.empty()) return nullptr;
    // Range must leave out its upper bound for this index to be valid: three entries give Range(0,
    // 3), and only 0 to 2 exist.
    return &list[static_cast<std::size_t>(Engine::Random::Range(0, static_cast<int>(list.size())))];
}

template <typename Entry>
void ReadSound(const nlohmann::json& json, Entry& sound) {
    LocalAssetJson::Read(json, "SoundID", sound.SoundID);
    // An absent key leaves the optional unset, which keeps "no clip list" apart from "empty clip
    // list"; RandomClipOf treats the two differently.
    if (LocalAssetJson::Find(json, "AudioClips") == nullptr) return;
    std::vector<AudioClip> clips;
    LocalAssetJson::Read(json, "AudioClips", clips);
    sound.AudioClips = std::move(clips);
}

}  // namespace

std::optional<AudioClip> SoundsLocalDatabase::GetUISoundsByID(const std::string& soundId) const {
    return RandomClipOf(_uxSoundsList, soundId);
}

std::optional<AudioClip> SoundsLocalDatabase::GetSFXSoundByID(const std::string& soundId) const {
    return RandomClipOf(_uxGameplaySoundList, soundId);
}

// An unknown id gives null without a log entry, so the caller has to check the result.
const BackgroundSound* SoundsLocalDatabase::GetBackgroundSoundByID(const std::string& soundId) const {
    for (const auto& entry : _uxBackgroundSoundList) {
        if (entry.SoundID == soundId) return &entry;
    }
    return nullptr;
}

const UxSounds* SoundsLocalDatabase::GetRandomUISound() const { return RandomEntryOf(_uxSoundsList); }

const GameplaySound* SoundsLocalDatabase::GetRandomGamePlaySound() const { return RandomEntryOf(_uxGameplaySoundList); }

const BackgroundSound* SoundsLocalDatabase::GetRandomBackgroundSound() const {
    return RandomEntryOf(_uxBackgroundSoundList);
}

void from_json(const nlohmann::json& json, UxSounds& sound) { ReadSound(json, sound); }

void from_json(const nlohmann::json& json, GameplaySound& sound) { ReadSound(json, sound); }

void from_json(const nlohmann::json& json, BackgroundSound& sound) {
    LocalAssetJson::Read(json, "SoundID", sound.SoundID);
    LocalAssetJson::Read(json, "AudioClip", sound.AudioClip);
}

void from_json(const nlohmann::json& json, SoundsLocalDatabase& database) {
    LocalAssetJson::Read(json, "UxSoundsList", database._uxSoundsList);
    LocalAssetJson::Read(json, "UxGameplaySoundList", database._uxGameplaySoundList);
    LocalAssetJson::Read(json, "UxBackgroundSoundList", database._uxBackgroundSoundList);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
