#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DI/Hooks.h"
#include "engine/Render/Sprite.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/Rewards/RewardTypes/IReward.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

struct RewardSpriteData {
    Configs::RewardTypeId _rewardTypeId = Configs::RewardTypeId::Coins;
    std::string _rewardTypeName;  // class name without namespace: "CoinsReward"
    Engine::Render::Sprite _sprite;
};

// Reward icons by reward class and by reward kind.
class RewardSpriteDatabase final : public Engine::DI::IInstaller,
                                   public std::enable_shared_from_this<RewardSpriteDatabase> {
public:
    static constexpr std::string_view ASSET_KEY = "RewardSpriteDatabase";

    RewardSpriteDatabase() = default;
    explicit RewardSpriteDatabase(std::vector<RewardSpriteData> rewardSprites) : _rewardSprites(std::move(rewardSprites)) {}

    // Binds this database itself; it must be owned by a shared_ptr.
    void InstallBindings(Engine::DI::DiContainer& container) override;

    // None, and an error line, when the table has no entry.
    std::optional<Engine::Render::Sprite> GetRewardSprite(const RewardTypes::IReward& reward) const;
    std::optional<Engine::Render::Sprite> GetRewardSprite(Configs::RewardTypeId rewardTypeId) const;

    const std::vector<RewardSpriteData>& RewardSprites() const { return _rewardSprites; }

    friend void from_json(const nlohmann::json& json, RewardSpriteDatabase& data);

private:
    std::vector<RewardSpriteData> _rewardSprites;
};

void from_json(const nlohmann::json& json, RewardSpriteData& data);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
