/*
 * Declares the controller that maps field and flock rewards onto the farm-upgrade model. The base
 * sets up model and view and subscribes to the Collect button; the rewards arrive through
 * SetRewards after the popup is shown, and a click comes back through OnCollectClicked.
 */
#pragma once

#include <memory>

#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeModel.h"
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeView.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopup.h"
#include "game/Services/Audio/IAudioService.h"
#include "game/Services/Rewards/Animations/RewardSpriteDatabase.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// The level-up that grows the field and the flock.
class LevelUpFarmUpgradeController final : public LevelUpPopup<LevelUpFarmUpgradeModel, LevelUpFarmUpgradeView> {
public:
    // The signal bus, reward service and booster service must not be null, or the base constructor
    // throws std::invalid_argument.
    LevelUpFarmUpgradeController(Engine::Scene::NodeRef canvasParent,
                                 std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                                 std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                                 std::shared_ptr<Services::Audio::IAudioService> audioService,
                                 std::shared_ptr<Services::User::IUserService> dataService,
                                 std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                                 std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                                 std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                                 std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase,
                                 std::shared_ptr<Services::Boosters::IBoosterService> boosterService);

    // Registers the rewards as pending besides filling the model, so calling it again just to
    // refresh the display would register them again.
    void SetRewards(const RewardList& rewards) override;

    // Hides the popup without waiting for the grant; the permission request starts from the
    // grant's callback.
    void OnCollectClicked() override;

protected:
    Engine::Tasks::Task<LevelUpFarmUpgradeView*> CreateViewAsync() override;

private:
    std::shared_ptr<Services::Audio::IAudioService> _audioService;
    std::shared_ptr<Services::User::IUserService> _dataService;
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> _rewardSpriteDatabase;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
