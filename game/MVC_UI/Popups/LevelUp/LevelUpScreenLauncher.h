#pragma once

#include <memory>
#include <optional>

#include "engine/DI/SignalBus.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/UILoader/ControllerType.h"
#include "game/Services/UILoader/IUILoader.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// Opens the level-up popup for the level just completed, chosen by what its first reward
// unlocks, and hands it the level's rewards. No state of its own: every call reads the level
// service anew. Main thread only.
class LevelUpScreenLauncher {
public:
    static constexpr const char* MISSING_CONFIG_ERROR =
        "LevelUpScreenLauncher => ShowLevelUpPopup() levelUpRewardsConfig == null. Please check kinoa configs";
    static constexpr const char* EMPTY_CONFIG_ERROR =
        "LevelUpScreenLauncher => ShowLevelUpPopup() levelUpRewardsConfig has no rewards. Please check kinoa configs";

    // signalBus: tells the level-stars bar that no popup will come, so it unblocks the menu.
    LevelUpScreenLauncher(std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                          std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                          std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                          std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                          std::shared_ptr<Engine::DI::SignalBus> signalBus);
    virtual ~LevelUpScreenLauncher() = default;

    // Throws std::out_of_range for an unlock type outside the five kinds.
    virtual void ShowLevelUpPopup();
    // Whether the first booster reward of the level-up is a booster the player already holds.
    bool IsUserHasRewardBooster() const;

    // The popup for a first reward's unlock type; throws std::out_of_range outside the five kinds.
    static Services::UILoader::ControllerType ChoosePopup(Services::Configs::UnlockContentType type, bool userHasRewardBooster);

private:
    void GiveUp(const char* error) const;

    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::UILoader::IUILoader> _uiLoader;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
