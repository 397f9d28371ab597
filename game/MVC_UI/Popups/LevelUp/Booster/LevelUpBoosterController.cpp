/*
 * Fills the card of a gifted booster from the pending rewards and runs the follow-up once they are
 * collected. SetRewards stores the list through the base class, then SetupRewardInfo empties the
 * model, finds the first booster reward, copies its catalogue entry into the model and reports an
 * impression. The model's setters notify the view, so the card follows each step.
 */
#include "game/MVC_UI/Popups/LevelUp/Booster/LevelUpBoosterController.h"

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpRewardLog.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

using Engine::Tasks::Task;
using Services::Rewards::RewardTypes::BoosterReward;

LevelUpBoosterController::LevelUpBoosterController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
    std::shared_ptr<Services::Audio::IAudioService> audioService, std::shared_ptr<Services::User::IUserService> dataService,
    std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Engine::DI::SignalBus> signalBus, std::shared_ptr<Services::Rewards::IRewardService> rewardService,
    std::shared_ptr<const BoostersData> boostersData, std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
    std::weak_ptr<Engine::DI::DiContainer> container)
    : LevelUpPopup(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                   std::move(userDataEventListener), std::move(signalBus), std::move(rewardService),
                   std::move(boosterService)),
      _audioService(std::move(audioService)),
      _dataService(std::move(dataService)),
      _boostersData(std::move(boostersData)),
      _container(std::move(container)) {}

// LevelUpBoosterView shows an animation only when it has a template builder, hence the variant
// that takes the container.
Task<LevelUpBoosterView*> LevelUpBoosterController::CreateViewAsync() {
    return InstantiateWithTemplateBuilderAsync(_container);
}

// The base call goes first, because SetupRewardInfo works from _rewards and not from the argument.
void LevelUpBoosterController::SetRewards(const RewardList& rewards) {
    LevelUpPopup::SetRewards(rewards);
    SetupRewardInfo();
}

void LevelUpBoosterController::SetupRewardInfo() {
    const auto& model = Model();
    if (!model) return;
    // Cleared first: a level-up without a known booster must not show the previous one's card.
    model->SetBoosterId(-1);
    // SetBoosterId does not notify the view, so this call is the first to redraw after the id was
    // reset.
    model->SetBoosterTitle({});
    model->SetBoosterDescription({});
    model->SetBoosterLogoSprite({});
    model->SetBoosterAnimation({});
    if (_rewards.empty()) return;
    LogRewards(_rewards);
    const auto boosters = LevelUpPopupSupport::BoosterRewards(_rewards);
    if (boosters.empty()) return;
    // Only the first booster reward gets a card. The cast is unchecked and relies on
    // BoosterRewards returning nothing but BoosterReward objects.
    const auto& booster = static_cast<const BoosterReward&>(*boosters.front());
    model->SetBoosterId(booster.BoosterId());
    // A missing catalogue and an unknown id end in the same branch: the error is logged and the
    // card keeps the empty values set above.
    if (const auto* entry = _boostersData ? _boostersData->GetBoosterByID(booster.BoosterId()) : nullptr) {
        model->SetBoosterTitle(entry->Title);
        model->SetBoosterDescription(entry->Description);
        model->SetBoosterLogoSprite(entry->Logo);
        model->SetBoosterAnimation(entry->LevelupBoosterAnimation);
    } else {
        DebugManager::WriteError("[LevelUpBoosterController] : the booster catalogue has no booster " +
                                 std::to_string(booster.BoosterId()) + "; its card stays empty");
    }
    // Still reached when the catalogue had no entry, so the impression is reported for an empty
    // card too. Without a name the id stands in for it: booster 7 is sent as "7". Negative ids are
    // not reported.
    if (model->BoosterId() >= 0) {
        const auto name = _boostersData ? _boostersData->GetBoosterNameByID(model->BoosterId()) : std::nullopt;
        _analytics->Impression(name.value_or(std::to_string(model->BoosterId())),
                               Services::Analytics::ContextScreenName(_contextScreen), true);
    }
}

void LevelUpBoosterController::OnCollectClicked() {
    // Copied into the callback, so the analytics get the rewards as they were at the click, even
    // if _rewards changes before the callback runs.
    const RewardList rewards = _rewards;
    CollectRewards([this, rewards] {
        SendBoosterAnalytics(rewards);
        RunBoosterFollowUp();
    });
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
