/*
 * Declares the service that turns earned stars into levels and hands out the records configured
 * for the current level. The getters return whatever the last reload stored and never start a load
 * themselves. InitializeAsync must come first, since gaining stars without a profile is refused.
 * Callers that keep a record should fetch it again when ConfigurationsUpdated is raised, because a
 * reload replaces the pointers. The service is meant to be held by a shared_ptr, which lets the
 * reload after a level-up extend its life.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>

#include "engine/DI/SignalBus.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/User/Data/IUserProfile.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::LevelStars {

// Owns the level and the star bar; every level-dependent record is read through it.
class LevelService final : public ILevelService, public std::enable_shared_from_this<LevelService> {
public:
    // Only stores the services; loading starts with InitializeAsync. All four are used without a
    // null check, so none may be null.
    LevelService(std::shared_ptr<Configs::IConfigService> configService, std::shared_ptr<User::IUserService> dataService,
                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                 std::shared_ptr<LiveOps::ILiveOpsService> liveOpsService);

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "LevelService"; }

    Engine::Reactive::Event<>& LevelUp() override { return _levelUp; }
    Engine::Reactive::Event<>& ConfigurationsUpdated() override { return _configurationsUpdated; }

    // The service has to outlive the returned task, which still writes a member after its wait.
    Engine::Tasks::Task<void> GainStars(int experience) override;
    std::pair<int, int> GetCurrentStarsProgress() override;
    int GetCurrentLevelId() const override;

    std::shared_ptr<Configs::ISheepConfig> GetSheepConfig() const override { return _currentSheepConfig; }
    std::shared_ptr<Configs::IBoardConfig> GetBoardConfig() const override { return _boardConfig; }
    std::shared_ptr<Configs::IBotConfig> GetBotConfig() const override { return _botConfig; }
    std::shared_ptr<Configs::IWinRewardsConfig> GetWinRewardsConfig() const override {
        return _currentWinRewardsConfig;
    }
    std::shared_ptr<Configs::IWinStarsConfig> GetWinStarsPercentage() const override {
        return _currentWinStarsConfig;
    }
    // Follows the saved level, so after a level-up and its reload it describes the new level; the
    // rewards just earned are in the getter below.
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetLevelUpRewardsConfig() const override {
        return _currentLevelUpRewardsConfig;
    }
    std::shared_ptr<Configs::ILevelUpRewardsConfig> GetPreviousLevelUpRewardsConfig() const override {
        return _previousLevelUpRewardsConfig;
    }
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> GetBattleFieldConfig() const override {
        return _battleFieldLayoutConfig;
    }
    std::shared_ptr<Configs::IBoostersConfig> GetBoostersConfig() const override { return _boostersConfig; }

    Engine::Tasks::Task<void> RefreshFullConfigurations() override;

private:
    // The one place that loads the full set; start-up, level-up and refresh all go through it.
    Engine::Tasks::Task<void> SetConfigurations();
    Engine::Tasks::Task<void> RefreshConfigurations();
    Engine::Tasks::Task<void> RefreshSegmentConfigurations();
    void ReportStarsGainedLiveOps(int starsGained);
    void HandleLiveOpsLevelUpUodate(int userLevel);
    // The reload after a level-up is not awaited; it keeps the service alive until it ends.
    static Engine::Tasks::Task<void> ReloadDetached(std::shared_ptr<LevelService> self);

    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<User::IUserService> _dataService;
    std::shared_ptr<LiveOps::ILiveOpsService> _liveOpsService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    // Null until start-up succeeds. When set, its TotalStars and LevelStars were both present at
    // start-up.
    std::shared_ptr<User::Data::IUserProfile> _userProfile;
    // Running lifetime total, read from the profile once and then advanced by GainStars. Held in
    // 64 bits so that adding a grant cannot overflow before the cap is applied.
    std::int64_t _currentStars = 0;
    // Null when the record could not be loaded; stars are then still added, but the level cannot
    // rise.
    std::shared_ptr<Configs::ILevelProgressionConfig> _currentLevelProgression;
    std::shared_ptr<Configs::ISheepConfig> _currentSheepConfig;
    std::shared_ptr<Configs::IWinRewardsConfig> _currentWinRewardsConfig;
    std::shared_ptr<Configs::IWinStarsConfig> _currentWinStarsConfig;
    std::shared_ptr<Configs::ILevelUpRewardsConfig> _currentLevelUpRewardsConfig;
    // Written only by GainStars on a level-up, not by a reload, so it survives refreshes.
    std::shared_ptr<Configs::ILevelUpRewardsConfig> _previousLevelUpRewardsConfig;
    std::shared_ptr<Configs::IBoardConfig> _boardConfig;
    std::shared_ptr<Configs::IBotConfig> _botConfig;
    // Written by both the full reload and the layout-only refresh.
    std::shared_ptr<Configs::IBattleFieldLayoutConfig> _battleFieldLayoutConfig;
    std::shared_ptr<Configs::IBoostersConfig> _boostersConfig;
    Engine::Reactive::Event<> _levelUp;
    Engine::Reactive::Event<> _configurationsUpdated;
};

}  // namespace QuorvexGames::Ramfold::Services::LevelStars
