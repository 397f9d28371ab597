/*
 * Loads the shop pictures from JSON, binds the table in the container and finds a picture by
 * reward type. A miss is logged and gives an empty optional, which the caller has to handle.
 */
#include "game/Services/Rewards/Data/ShopSpritesDatabase.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/DI/DiContainer.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Data {

using Configs::Providers::LocalConfig::LocalAssetJson;

void from_json(const nlohmann::json& json, ShopSpriteEntry& entry) {
    // The asset keys start with an underscore and must match the JSON exactly.
    LocalAssetJson::Read(json, "_rewardType", entry._rewardType);
    LocalAssetJson::Read(json, "_sprite", entry._sprite);
}

void from_json(const nlohmann::json& json, ShopSpritesDatabase& data) {
    LocalAssetJson::Read(json, "_rewardSprites", data._rewardSprites);
}

void ShopSpritesDatabase::InstallBindings(Engine::DI::DiContainer& container) {
    // Needs an owning shared_ptr already in place; without one shared_from_this throws
    // std::bad_weak_ptr.
    container.BindInstance(shared_from_this());
}

std::optional<Engine::Render::Sprite> ShopSpritesDatabase::GetShopSprite(Configs::RewardTypeId rewardType) const {
    for (const auto& entry : _rewardSprites) {
        if (entry.RewardType() == rewardType) return entry.Sprite();
    }
    // Starts as the number so that the error line still identifies a type that RewardTypeIdNames
    // lacks.
    std::string name = std::to_string(static_cast<int>(rewardType));
    for (const auto& known : Configs::RewardTypeIdNames) {
        if (known.Value == rewardType) name = std::string(known.Name);
    }
    DebugManager::WriteError("There is no shop sprite for reward type " + name, "[ShopSpritesDatabase] :");
    return std::nullopt;
}

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Data
