/*
 * Loads reward icons from JSON and finds them in two ways: by the class name of a reward object or
 * by its type id. Both lookups scan the same rows and take the first match, and both log a miss
 * and return an empty optional.
 */
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"

#include <typeinfo>

#include <nlohmann/json.hpp>

#include "engine/DI/DiContainer.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/RewardRegistry.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

using Configs::Providers::LocalConfig::LocalAssetJson;

namespace {
void LogMissing(std::string_view type) {
    DebugManager::WriteError("You need to add sprite data in RewardSpriteDatabase for type = " + std::string(type));
}
}  // namespace

// A row holds both keys, and each lookup compares just one, so a row needs the name and the id
// right to be found both ways.
void from_json(const nlohmann::json& json, RewardSpriteData& data) {
    LocalAssetJson::Read(json, "RewardTypeId", data._rewardTypeId);
    LocalAssetJson::Read(json, "RewardTypeName", data._rewardTypeName);
    LocalAssetJson::Read(json, "Sprite", data._sprite);
}

void from_json(const nlohmann::json& json, RewardSpriteDatabase& data) {
    LocalAssetJson::Read(json, "RewardSprites", data._rewardSprites);
}

void RewardSpriteDatabase::InstallBindings(Engine::DI::DiContainer& container) {
    container.BindInstance(shared_from_this());
}

std::optional<Engine::Render::Sprite> RewardSpriteDatabase::GetRewardSprite(const RewardTypes::IReward& reward) const {
    const auto fullName = RewardRegistry::FullNameOf(reward);
    // A class without a registered name falls back to typeid, whose text depends on the compiler
    // and may not match any row.
    std::string name = fullName.value_or(typeid(reward).name());
    // Rows hold bare class names, so the namespace prefix is cut off: the full name of the coin
    // reward is compared as "CoinsReward".
    if (name.starts_with(RewardRegistry::NAMESPACE_PREFIX)) name.erase(0, RewardRegistry::NAMESPACE_PREFIX.size());
    for (const auto& entry : _rewardSprites) {
        if (entry._rewardTypeName == name) return entry._sprite;
    }
    // The prefix is already gone from name, so the full name is logged where there is one.
    LogMissing(fullName.value_or(name));
    return std::nullopt;
}

std::optional<Engine::Render::Sprite> RewardSpriteDatabase::GetRewardSprite(Configs::RewardTypeId rewardTypeId) const {
    for (const auto& entry : _rewardSprites) {
        if (entry._rewardTypeId == rewardTypeId) return entry._sprite;
    }
    // The number stands in for the name in the error line if RewardTypeIdNames does not list the
    // id.
    std::string name = std::to_string(static_cast<int>(rewardTypeId));
    for (const auto& entry : Configs::RewardTypeIdNames) {
        if (entry.Value == rewardTypeId) name = std::string(entry.Name);
    }
    LogMissing(name);
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
