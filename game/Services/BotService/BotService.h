/*
 * Declares the service that makes bot opponents and a helper that names their behaviour class. The
 * service shares ownership of its collaborators and keeps the configurations it last fetched,
 * along with the running seed.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "game/Player/ProfileAvatarsDatabase.h"
#include "game/Services/AssetLoader/IAssetLoader.h"
#include "game/Services/BotService/IBotService.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/IBotEvaluationConfig.h"
#include "game/Services/Configs/Interfaces/IGameConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::BotService {

// The class name of a behaviour ("EasyBot", "MediumBot", ...); empty for none.
std::string BotClassName(const IBot* bot);

// GetGameplayBot and GetBot can be called independently: neither reads a configuration stored by
// the other. The seed counter is the only state both of them advance.
class BotService final : public IBotService {
public:
    // With randomSeed the bots' think times and the bots' sheep placement are reproducible
    // (each new bot takes the next seed); without it they are seeded from the platform.
    BotService(std::shared_ptr<LevelStars::ILevelService> levelService,
               std::shared_ptr<const Player::ProfileAvatarsDatabase> playerAvatarDatabase,
               std::shared_ptr<AssetLoader::IAssetLoader> assetLoader,
               std::shared_ptr<const Configs::Providers::LocalConfig::ScriptableData::BotNameData> botNameData,
               std::shared_ptr<User::IUserService> userService, std::shared_ptr<Configs::IConfigService> configService,
               std::optional<std::uint64_t> randomSeed = std::nullopt);

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "BotService"; }

    // Throws std::runtime_error when the current level has no board or battlefield layout record.
    // Cancelling the avatar load also ends the call.
    Engine::Tasks::Task<GameplayBotWithField> GetGameplayBot() override;
    // Returns an easy bot whenever the data needed for balancing is missing.
    Engine::Tasks::Task<std::shared_ptr<IBot>> GetBot(GamePlay::Data::FieldDataPtr fieldData, float winRate) override;

private:
    // Meaningful only after GetBot has stored the game configuration.
    bool IsBalancerAvailable() const;
    // Empty when the service was built without a seed, which leaves seeding to the receiver.
    std::optional<std::uint64_t> NextSeed();

    std::shared_ptr<LevelStars::ILevelService> _levelService;
    // May be null: a default avatar record is then used.
    std::shared_ptr<const Player::ProfileAvatarsDatabase> _playerAvatarDatabase;
    std::shared_ptr<AssetLoader::IAssetLoader> _assetLoader;
    // May be null: the bot then gets an empty name.
    std::shared_ptr<const Configs::Providers::LocalConfig::ScriptableData::BotNameData> _botNameData;
    // May be null: balancing is then off.
    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<Configs::IConfigService> _configService;

    // This and the layout are replaced on every GetGameplayBot call, even when the level has no
    // record and they become null.
    std::shared_ptr<Configs::IBoardConfig> _boardConfig;
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> _battlefieldLayout;
    // Null until GetBot has run, and replaced by each later call.
    std::shared_ptr<Configs::IGameConfig> _gameConfig;
    std::shared_ptr<Configs::IBotEvaluationConfig> _botEvaluationConfig;

    // The next seed to hand out, not the one first given.
    std::optional<std::uint64_t> _randomSeed;
};

}  // namespace QuorvexGames::Ramfold::Services::BotService
