/*
 * Fills the avatar list from JSON or from a ready vector, checks its length on both paths and then
 * answers lookups from it. Entry 0 is the fallback of the lookups, while random draws start at
 * entry 1. A short list is logged but still accepted, so each lookup copes with one entry or none
 * by itself.
 */
#include "game/Player/ProfileAvatarsDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/DI/DiContainer.h"
#include "engine/Random/Random.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TextureUtils.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Player {

using Services::Configs::Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, ProfileAvatarData& data) {
    LocalAssetJson::Read(json, "ID", data._id);
    LocalAssetJson::Read(json, "AssetName", data._assetName);
}

// The default constructor checks nothing, so a list read from JSON is checked here, once its
// entries are in.
void from_json(const nlohmann::json& json, ProfileAvatarsDatabase& data) {
    LocalAssetJson::Read(json, "Avatars", data._avatars);
    data.CheckAvatars();
}

ProfileAvatarsDatabase::ProfileAvatarsDatabase(std::vector<ProfileAvatarData> avatars) : _avatars(std::move(avatars)) {
    CheckAvatars();
}

void ProfileAvatarsDatabase::CheckAvatars() const {
    if (_avatars.size() >= MIN_AVATARS) return;
    DebugManager::WriteError("[ProfileAvatarsDatabase] : The avatar list needs at least " +
                             std::to_string(MIN_AVATARS) + " entries, it has " + std::to_string(_avatars.size()) +
                             ". Bots get the default avatar.");
}

void ProfileAvatarsDatabase::InstallBindings(Engine::DI::DiContainer& container) {
    // shared_from_this throws std::bad_weak_ptr when no shared_ptr owns the database.
    container.BindInstance(shared_from_this());
}

ProfileAvatarData ProfileAvatarsDatabase::GetRandomAvatarData() const {
    if (_avatars.size() < MIN_AVATARS) {
        DebugManager::WriteError("[ProfileAvatarsDatabase] : No avatar to draw for a bot, using the default avatar.");
        return _avatars.empty() ? ProfileAvatarData() : _avatars.front();
    }
    // The guard above leaves at least two entries, so a draw from 1 has something to pick. With
    // four entries the bounds are 1 and 4, and index 3 is the last that at() accepts before it
    // throws.
    const int index = Engine::Random::Range(1, static_cast<int>(_avatars.size()));
    return _avatars.at(static_cast<std::size_t>(index));
}

std::optional<std::string> ProfileAvatarsDatabase::GetAssetNameById(const std::string& id) const {
    // The first match wins: of two entries with the same id the later one is never returned.
    for (const ProfileAvatarData& avatar : _avatars) {
        if (avatar.ID() == id) return avatar.AssetName();
    }
    DebugManager::WriteError("There is no avatar icon data for id = " + id + ". Will try to return first");
    if (_avatars.empty()) return std::nullopt;
    return _avatars.front().AssetName();
}

std::string ProfileAvatarsDatabase::GetImageKeyById(const std::string& id) const {
    const auto asset = GetAssetNameById(id);
    // An unknown id still gives entry 0's key; an empty list is what leads to the empty string
    // here.
    return asset ? CoreUtilities::TextureUtils::ImageKey(*asset) : std::string();
}

}  // namespace QuorvexGames::Ramfold::Player
