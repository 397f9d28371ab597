/*
 * Turns the rewards of a completed level into display rows and handles the Collect click.
 * SetRewards lets the base order and register the rewards, then builds one row per reward and
 * hands the finished list to the model. A click runs the base's shared grant sequence and then
 * chooses the follow-up by whether boosters were among the rewards.
 */
#include "game/MVC_UI/Popups/LevelUp/Default/LevelUpDefaultController.h"

#include "game/MVC_UI/Popups/LevelUp/LevelUpRewardLog.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Engine::Tasks::Task;
using Services::Rewards::RewardTypes::BoosterReward;

LevelUpDefaultController::LevelUpDefaultController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Audio::IAudioService> audioService, std::shared_ptr<Services::User::IUserService> dataService,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::Rewards::IRewardService> rewardService,
    std::shared_ptr<const Services::Rewards::Animations::RewardSpriteDatabase> rewardSpriteDatabase,
    std::shared_ptr<const BoostersData> boostersData, std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
    std::weak_ptr<Engine::DI::DiContainer> container)
    : LevelUpPopup(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), std::move(signalBus), std::move(rewardService),
                   std::move(boosterService)),
      _audioService(std::move(audioService)),
      _dataService(std::move(dataService)),
      _rewardSpriteDatabase(std::move(rewardSpriteDatabase)),
      _boostersData(std::move(boostersData)),
      _container(std::move(container)) {}

Task<LevelUpDefaultView*> LevelUpDefaultController::CreateViewAsync() {
    return InstantiateWithTemplateBuilderAsync(_container);
}

void LevelUpDefaultController::SetRewards(const RewardList& rewards) {
    // Must come first: it fills _rewards, ordered and without null entries, and the rows are built
    // from that list.
    LevelUpPopup::SetRewards(rewards);
    SetupRewardInfo();
}

void LevelUpDefaultController::SetupRewardInfo() {
    const auto& model = Model();
    // Without a model there is nothing to draw, but the base has already registered the rewards as
    // pending.
    if (!model) return;
    // An empty level-up shows no rows rather than the previous level-up's.
    if (_rewards.empty()) {
        model->SetRewards(std::make_shared<const LevelUpDefaultModel::RewardRows>());
        return;
    }
    auto rows = std::make_shared<LevelUpDefaultModel::RewardRows>();
    for (const auto& reward : _rewards) {
        // This sprite is the fallback: a booster found in the booster data takes that entry's logo
        // instead, and one not found keeps it. A reward with neither gets an empty sprite, so its
        // row still shows the amount.
        std::optional<Engine::Render::Sprite> sprite =
            _rewardSpriteDatabase ? _rewardSpriteDatabase->GetRewardSprite(*reward) : std::nullopt;
        if (const auto* booster = dynamic_cast<const BoosterReward*>(reward.get())) {
            if (const auto* entry = _boostersData ? _boostersData->GetBoosterByID(booster->BoosterId()) : nullptr) {
                sprite = entry->Logo;
            }
        }
        rows->emplace_back(reward->Amount(), sprite.value_or(Engine::Render::Sprite{}));
    }
    // Handing over the whole list in one call means one model update, not one per row.
    model->SetRewards(std::move(rows));
    LogRewards(_rewards);
}

void LevelUpDefaultController::OnCollectClicked() {
    // Copied because the callback runs after the grant, perhaps some frames later, when _rewards
    // may already hold the next level's list.
    const RewardList rewards = _rewards;
    const bool hasBoosters = _rewardService->IsRewardsContainsBoosters(rewards);
    CollectRewards([this, rewards, hasBoosters] {
        SendBoosterAnalytics(rewards);
        if (hasBoosters) {
            RunBoosterFollowUp();
        } else {
            TryFirePushNotificationPermissionSignal();
        }
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
