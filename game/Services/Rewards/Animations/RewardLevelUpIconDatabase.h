/*
 * Declares a table that maps level-up unlock types to icons, filled from JSON through from_json or
 * passed in whole. Once it is bound in the container, users ask it for a sprite by content type.
 */
#pragma once

#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/DI/Hooks.h"
#include "engine/Render/Sprite.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {

// One row of the table. A default-built row already carries a real type, UnlockBoosterSlot, so it
// would match a lookup for that type.
struct RewardLevelUpContentSpriteData {
    Configs::UnlockContentType _rewardContentType = Configs::UnlockContentType::UnlockBoosterSlot;
    Engine::Render::Sprite _sprite;
};

// Level-up unlock icons by content type.
class RewardLevelUpIconDatabase final : public Engine::DI::IInstaller,
                                        public std::enable_shared_from_this<RewardLevelUpIconDatabase> {
public:
    static constexpr std::string_view ASSET_KEY = "RewardLevelUpIconDatabase";

    RewardLevelUpIconDatabase() = default;
    explicit RewardLevelUpIconDatabase(std::vector<RewardLevelUpContentSpriteData> rewardSprites)
        : _rewardSprites(std::move(rewardSprites)) {}

    // Binds this database itself; it must be owned by a shared_ptr.
    void InstallBindings(Engine::DI::DiContainer& container) override;

    // None, and an error line, when the table has no entry.
    std::optional<Engine::Render::Sprite> GetRewardSLevelUpSprite(Configs::UnlockContentType contentType) const;

    // Refers to the table itself, so the result must not be used after the database is gone.
    const std::vector<RewardLevelUpContentSpriteData>& RewardSprites() const { return _rewardSprites; }

    // A friend because it reads straight into the private vector.
    friend void from_json(const nlohmann::json& json, RewardLevelUpIconDatabase& data);

private:
    // Order matters when a type occurs twice, as lookups stop at the first match.
    std::vector<RewardLevelUpContentSpriteData> _rewardSprites;
};

// Declared in the namespace of the struct so that argument-dependent lookup can find it when rows
// are read from JSON.
void from_json(const nlohmann::json& json, RewardLevelUpContentSpriteData& data);

}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
