/*
 * Puts the field and flock growth of a completed level into the model and grants the rewards on
 * Collect. SetRewards goes through the base, which orders and registers the rewards, then sorts
 * out by type which model value each reward sets. A click runs the shared grant sequence, and the
 * permission request follows once the grant is done.
 */
#include "game/MVC_UI/Popups/LevelUp/FarmUpgrade/LevelUpFarmUpgradeController.h"

#include <algorithm>

#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Engine::Tasks::Task;
using Services::Rewards::RewardTypes::FieldIncreaseReward;
using Services::Rewards::RewardTypes::FlockIncreaseReward;

LevelUpFarmUpgradeController::LevelUpFarmUpgradeController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Audio::IAudioService> audioService, std::shared_ptr<Services::User::IUserService> dataService,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::Rewards::IRewardService> rewardService,
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase,
    std::shared_ptr<Services::Boosters::IBoosterService> boosterService)
    : LevelUpPopup(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), std::move(signalBus), std::move(rewardService),
                   std::move(boosterService)),
      _audioService(std::move(audioService)),
      _dataService(std::move(dataService)),
      _rewardSpriteDatabase(std::move(rewardSpriteDatabase)) {}

Task<LevelUpFarmUpgradeView*> LevelUpFarmUpgradeController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    co_return co_await std::move(load);
}

void LevelUpFarmUpgradeController::SetRewards(const RewardList& rewards) {
    // Comes first because it fills _rewards, which the scans below read; the rewards are
    // registered even when there is no model to show them.
    LevelUpPopup::SetRewards(rewards);
    const auto& model = Model();
    if (!model) return;
    // Written on every call, true or false, because the popup is reused: a level without a field
    // reward must hide the panel an earlier one opened.
    model->SetIsMapSizeHolderPanelActive(std::any_of(_rewards.begin(), _rewards.end(), [](const auto& reward) {
        return dynamic_cast<const FieldIncreaseReward*>(reward.get()) != nullptr;
    }));
    for (const auto& reward : _rewards) {
        if (dynamic_cast<const FieldIncreaseReward*>(reward.get()) != nullptr) {
            // A later reward of the same type replaces the earlier amount: field rewards of 2 and
            // then 3 leave 3 in the model.
            model->SetFieldIncreaseAmount(reward->Amount());
        } else if (dynamic_cast<const FlockIncreaseReward*>(reward.get()) != nullptr) {
            model->SetFlockIncreaseAmount(reward->Amount());
        }
    }
}

void LevelUpFarmUpgradeController::OnCollectClicked() {
    // Capturing this relies on the base, which checks its alive flag and skips the callback once
    // the popup is destroyed.
    CollectRewards([this] { TryFirePushNotificationPermissionSignal(); });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
