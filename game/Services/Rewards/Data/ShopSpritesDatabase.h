#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DI/Hooks.h"
#include "engine/Render/Sprite.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Data {

struct ShopSpriteEntry {
    Configs::RewardTypeId _rewardType = Configs::RewardTypeId::Coins;
    Engine::Render::Sprite _sprite;

    Configs::RewardTypeId RewardType() const { return _rewardType; }
    const Engine::Render::Sprite& Sprite() const { return _sprite; }
};

// The picture the shop shows for each reward type.
class ShopSpritesDatabase final : public Engine::DI::IInstaller,
                                  public std::enable_shared_from_this<ShopSpritesDatabase> {
public:
    static constexpr std::string_view ASSET_KEY = "ShopSpritesDatabase";

    ShopSpritesDatabase() = default;
    explicit ShopSpritesDatabase(std::vector<ShopSpriteEntry> entries) : _rewardSprites(std::move(entries)) {}

    // Binds this database itself; it must be owned by a shared_ptr.
    void InstallBindings(Engine::DI::DiContainer& container) override;

    // The first entry's picture; none, and an error line naming the type, when there is no entry.
    std::optional<Engine::Render::Sprite> GetShopSprite(Configs::RewardTypeId rewardType) const;

    const std::vector<ShopSpriteEntry>& RewardSprites() const { return _rewardSprites; }

    friend void from_json(const nlohmann::json& json, ShopSpritesDatabase& data);

private:
    std::vector<ShopSpriteEntry> _rewardSprites;
};

void from_json(const nlohmann::json& json, ShopSpriteEntry& entry);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Data
