/*
 * Loads the table of level-up unlock icons from JSON, binds it in the container and looks icons up
 * by content type. A failed lookup is logged and returned as an empty optional, so callers must
 * check the result.
 */
#include "game/Services/Rewards/Animations/RewardLevelUpIconDatabase.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/DI/DiContainer.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

using Configs::Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, RewardLevelUpContentSpriteData& data) {
    LocalAssetJson::Read(json, "RewardContentType", data._rewardContentType);
    LocalAssetJson::Read(json, "Sprite", data._sprite);
}

void from_json(const nlohmann::json& json, RewardLevelUpIconDatabase& data) {
    LocalAssetJson::Read(json, "RewardSprites", data._rewardSprites);
}

void RewardLevelUpIconDatabase::InstallBindings(Engine::DI::DiContainer& container) {
    // shared_from_this throws std::bad_weak_ptr if no shared_ptr owns the database.
    container.BindInstance(shared_from_this());
}

std::optional<Engine::Render::Sprite> RewardLevelUpIconDatabase::GetRewardSLevelUpSprite(
    Configs::UnlockContentType contentType) const {
    // The scan is linear and the first match wins, so a second entry for the same type is never
    // returned.
    for (const auto& entry : _rewardSprites) {
        if (entry._rewardContentType == contentType) return entry._sprite;
    }
    // The number is the fallback for the error line, used when the type has no entry in
    // UnlockContentTypeNames.
    std::string name = std::to_string(static_cast<int>(contentType));
    for (const auto& entry : Configs::UnlockContentTypeNames) {
        if (entry.Value == contentType) name = std::string(entry.Name);
    }
    DebugManager::WriteError("You need to add sprite data in RewardLevelUpIconDatabase for type = " + name);
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
