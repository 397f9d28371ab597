#pragma once

#include <memory>
#include <utility>

#include "engine/Reactive/Event.h"
#include "engine/Tasks/Task.h"
#include "game/Services/Configs/Interfaces/IBattleFieldLayoutConfig.h"
#include "game/Services/Configs/Interfaces/IBoardConfig.h"
#include "game/Services/Configs/Interfaces/IBoostersConfig.h"
#include "game/Services/Configs/Interfaces/IBotConfig.h"
#include "game/Services/Configs/Interfaces/ILevelProgressionConfig.h"
#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/Configs/Interfaces/ISheepConfig.h"
#include "game/Services/Configs/Interfaces/IWinRewardsConfig.h"
#include "game/Services/Configs/Interfaces/IWinStarsConfig.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::LevelStars {

// The player's level and star bar, and the configuration records of the current level.
// Getters answer null before the start-up and for a record the configuration lacks.
class ILevelService : public IInitialize {
public:
    ~ILevelService() override = default;

    // Raised when the level rises, before the new level's records are loaded.
    virtual Engine::Reactive::Event<>& LevelUp() = 0;
    // Raised when level-dependent records were reloaded.
    virtual Engine::Reactive::Event<>& ConfigurationsUpdated() = 0;

    // Adds stars; may raise the level by one.
    virtual Engine::Tasks::Task<void> GainStars(int experience) = 0;
    // (stars in the bar, stars the bar needs).
    virtual std::pair<int, int> GetCurrentStarsProgress() = 0;
    // The level number of the loaded bar.
    virtual int GetCurrentLevelId() const = 0;

    virtual std::shared_ptr<Configs::ISheepConfig> GetSheepConfig() const = 0;
    virtual std::shared_ptr<Configs::IBoardConfig> GetBoardConfig() const = 0;
    virtual std::shared_ptr<Configs::IBotConfig> GetBotConfig() const = 0;
    virtual std::shared_ptr<Configs::IWinRewardsConfig> GetWinRewardsConfig() const = 0;
    virtual std::shared_ptr<Configs::IWinStarsConfig> GetWinStarsPercentage() const = 0;
    // Rewards of completing the current level.
    virtual std::shared_ptr<Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const = 0;
    // Rewards of the level completed last; null until a level-up in this run.
    virtual std::shared_ptr<Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const = 0;
    virtual std::shared_ptr<Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const = 0;
    virtual std::shared_ptr<Configs::IBoostersConfig> GetBoostersConfig() const = 0;

    // Re-downloads the live records and reloads; raises ConfigurationsUpdated twice.
    virtual Engine::Tasks::Task<void> RefreshFullConfigurations() = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::LevelStars
