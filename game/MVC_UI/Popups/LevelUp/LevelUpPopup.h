#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/DI/DiContainer.h"
#include "engine/DI/SignalBus.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/Tasks/Task.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpPopupSupport.h"
#include "game/MVC_UI/Popups/LevelUp/LevelUpTemplateBuilder.h"
#include "game/Services/Analytics/ContextScreen.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/User/BalanceChangeReason.h"
#include "game/Signals/LevelUpPopupClosedSignal.h"
#include "game/Signals/TutorialStepStartSignal.h"

namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp {

// What the launcher knows of every level-up popup.
class ILevelUpPopup {
public:
    virtual ~ILevelUpPopup() = default;
    // Once, right after the popup was shown: the rewards of the level just completed.
    virtual void SetRewards(const Services::Rewards::IRewardService::RewardList& rewards) = 0;
};

// The base of the four level-up popups: registers the level's rewards as pending (other rewards
// first, boosters last) and offers the steps a Collect runs. Created once for the main scene and
// reused for every level-up. Main thread only.
template <class TModel, class TView>
class LevelUpPopup : public BasePopupController<TModel, TView>, public ILevelUpPopup {
public:
    using RewardList = Services::Rewards::IRewardService::RewardList;

    LevelUpPopup(Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                 std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                 std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                 std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                 std::shared_ptr<Engine::DI::SignalBus> signalBus,
                 std::shared_ptr<Services::Rewards::IRewardService> rewardService,
                 std::shared_ptr<Services::Boosters::IBoosterService> boosterService)
        : BasePopupController<TModel, TView>(canvasParent, std::move(uiLoader), std::move(assetLoader),
                                             std::move(analytics), std::move(userDataEventListener),
                                             Services::Analytics::ContextScreen::Level_Up_Popup),
          _signalBus(std::move(signalBus)),
          _boosterService(std::move(boosterService)),
          _rewardService(std::move(rewardService)) {
        if (!_signalBus || !_rewardService || !_boosterService) {
            throw std::invalid_argument("A level-up popup needs the signal bus, the reward and the booster service");
        }
    }
    ~LevelUpPopup() override {
        *_alive = false;
        _grantCancellation.Cancel();
    }

    void SetRewards(const RewardList& rewards) override {
        _rewards = LevelUpPopupSupport::OrderRewards(rewards);
        _rewardService->AddReward(
            _rewards, std::string(Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::Level_Up_Popup)),
            Services::User::BalanceChangeReason::Other);
    }

    void EquipBoosters() { _boosterService->EquipBoosters(); }

    void TryFirePushNotificationPermissionSignal() {
        Engine::Tasks::Forget(
            LevelUpPopupSupport::FirePermissionSignalAfterDelay(_signalBus, _cancellationTokenSource.Token()));
    }

    void TryRunTutorialStep() {
        _signalBus->Fire(Signals::TutorialStepStartSignal(
            Signals::TutorialStepStartSignal::TutorialScreenSignal::MainMenu, {}, {}));
    }

    // The base set-up, then the view's Collect button goes to OnCollectClicked.
    Engine::Tasks::Task<void> InitializeAsync() override {
        auto init = BasePopupController<TModel, TView>::InitializeAsync();
        co_await std::move(init);
        if (TView* view = this->View()) {
            _collectSubscription = view->CollectClicked.Subscribe([this] { OnCollectClicked(); });
        }
    }

    virtual void OnCollectClicked() = 0;

    void Dispose() override {
        _collectSubscription.Dispose();
        // The permission wait holds its own references and may still fire; a grant still waiting
        // for the reward service belongs to this popup and ends with it.
        _grantCancellation.Cancel();
        BasePopupController<TModel, TView>::Dispose();
    }

    // The rewards of the last SetRewards, in display order.
    const RewardList& Rewards() const { return _rewards; }

protected:
    Engine::Tasks::Task<std::shared_ptr<TModel>> CreateModelAsync() override { co_return std::make_shared<TModel>(); }

    // For a view that builds reward rows: the view, handed the container's template builder
    // (none when the container has gone or holds none).
    Engine::Tasks::Task<TView*> InstantiateWithTemplateBuilderAsync(std::weak_ptr<Engine::DI::DiContainer> container) {
        auto load = this->InstantiateViewAsync();
        TView* view = co_await std::move(load);
        if (view != nullptr) {
            const auto held = container.lock();
            view->SetTemplateBuilder(held ? held->template TryResolve<LevelUpTemplateBuilder>() : nullptr);
        }
        co_return view;
    }

    // The Collect sequence the four popups share: the bar hears the popup closed, the rewards are
    // granted (after any batch still being granted), then afterGrant runs; the popup hides at once.
    void CollectRewards(std::function<void()> afterGrant) {
        _signalBus->Fire(Signals::LevelUpPopupClosedSignal{});
        const std::shared_ptr<bool> alive = _alive;
        Engine::Tasks::Forget(LevelUpPopupSupport::PerformRewardsWhenFree(
            _rewardService,
            [alive, afterGrant = std::move(afterGrant)] {
                if (*alive && afterGrant) afterGrant();
            },
            _grantCancellation.Token()));
        this->Hide();
    }

    // The booster follow-up: equip, ask for the permission, start the menu's tutorial step.
    void RunBoosterFollowUp() {
        EquipBoosters();
        TryFirePushNotificationPermissionSignal();
        TryRunTutorialStep();
    }

    // Booster balances of the granted rewards, as the level-up's own source.
    void SendBoosterAnalytics(const RewardList& rewards) {
        if (!this->_userDataEventListener) return;
        for (const auto& reward : LevelUpPopupSupport::BoosterRewards(rewards)) {
            const auto* booster = dynamic_cast<const Services::Rewards::RewardTypes::BoosterReward*>(reward.get());
            this->_userDataEventListener->BoosterBalanceChanged(booster->BoosterId(),
                                                                Services::User::BalanceChangeReason::LevelUp,
                                                                booster->Amount(), "level_up_reward");
        }
    }

    std::shared_ptr<Engine::DI::SignalBus> _signalBus;
    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    RewardList _rewards;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;

private:
    Engine::Reactive::Event<>::Subscription _collectSubscription;
    Engine::Tasks::CancellationTokenSource _grantCancellation;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups::LevelUp
