#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/DI/SignalBus.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Reactive/Event.h"
#include "engine/Tasks/Cancellation.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemModel.h"
#include "game/MVC_UI/Screens/Shop/Item/ShopItemView.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/LevelStars/ILevelService.h"
#include "game/Services/LiveOps/ILiveOpsService.h"
#include "game/Services/Purchases/IIAPService.h"
#include "game/Services/Rewards/Data/ShopSpritesDatabase.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/Timer/IItemTimer.h"
#include "game/Services/Timer/ITimerService.h"
#include "game/Services/User/BalanceChangeReason.h"
#include "game/Services/User/Data/LimitData.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

// One shop item: buys it by its price type (store, coins, free), keeps its lifetime and daily
// limits and its cooldown in the profile, grants the rewards and blocks the whole shop while a
// purchase runs. A store purchase is claimed from the store service when it completes and
// reported granted once the player accepted it and its rewards are applied; one the widget
// does not claim (it was hidden, the game died) is the service's to grant, once.
class ShopItemController : public BaseComponentController<ShopItemModel, ShopItemView> {
public:
    static constexpr const char* SHOP_CONTEXT = "Shop";
    // A store that has not answered by then gives the item back to the player.
    static constexpr int STORE_ANSWER_TIMEOUT_MS = 60000;

    using BoostersData = Services::Configs::Providers::LocalConfig::ScriptableData::BoostersData;

    struct Services_ {
        std::shared_ptr<const Services::Rewards::Data::ShopSpritesDatabase> ShopSpritesDatabase;
        std::shared_ptr<Services::User::IUserService> UserService;
        std::shared_ptr<Services::Rewards::IRewardService> RewardService;
        std::shared_ptr<Services::Purchases::IIAPService> IAPService;
        std::shared_ptr<Services::Timer::ITimerService> TimerService;
        std::shared_ptr<Engine::DI::SignalBus> SignalBus;
        std::shared_ptr<Services::LevelStars::ILevelService> LevelService;
        std::shared_ptr<const BoostersData> BoostersData;
        std::shared_ptr<Services::LiveOps::ILiveOpsService> LiveOpsService;
        std::shared_ptr<Services::Boosters::IBoosterService> BoosterService;
        std::shared_ptr<const ShopTemplates> Templates;
    };

    ~ShopItemController() override;

    // By injection when the section view builds the template; the base Construct has run before.
    using BaseComponentController::Construct;
    void Construct(Services_ services);
    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    void Dispose() override;

    // Purchases left in total and today, each counted down only while above 0.
    static void DecreaseItemAvailableAmount(Services::User::Data::LimitData& limits);
    // The live-ops events' parameters.
    static Services::LiveOps::EventParameters PaymentParameters(const std::string& productId, float price, int level);
    static Services::LiveOps::EventParameters InGamePurchaseParameters(const std::string& itemName,
                                                                       const std::string& productId, int level);

    Services::Timer::IItemTimer* Timer() const { return _timer.get(); }

protected:
    Engine::Tasks::Task<std::shared_ptr<ShopItemModel>> CreateModelAsync() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Tasks::Task<void> Initialize();
    Engine::Tasks::Task<void> OnButtonClicked();
    Engine::Tasks::Task<void> HandleInGamePurchase(std::shared_ptr<const ShopItemModel::RewardList> rewards,
                                                   Services::User::BalanceChangeReason reason,
                                                   std::optional<Services::Purchases::StoreProduct> product);
    Engine::Tasks::Task<void> AwaitStoreAnswer(std::uint64_t attempt);
    void OnPurchaseCompleted(const Services::Purchases::StoreProduct& product);
    void OnPurchaseFailed(const Services::Purchases::StoreProduct& product, Services::Purchases::PurchaseFailureReason reason);
    void SetItemClickAvailableStatus(bool isActive);
    void SetAdLoadedStatus(bool isLoaded);
    void UpdateAmountWhenNewDayStarted();
    void UpdateAvailableItemStatus();
    // A paid purchase of this item that the store service granted (no card waited for it).
    void OnGrantedByStoreService(int itemId);
    void UpdateFlockStatus();
    void OnItemAvailableStatusChanged();
    void OnTimeRestoreLeft(Services::Timer::Duration left);
    void OnLevelUp();
    void ShowDialog(const char* header, const char* context, bool happy, std::function<void()> accept);
    void StopListeningToStore();
    void StartListeningToStore();
    std::shared_ptr<Services::User::Data::IUserProfile> Profile() const;
    int PlayerLevel() const;
    std::string ItemKey() const;
    float PriceValue() const;

    Services_ _s;
    std::unique_ptr<Services::Timer::IItemTimer> _timer;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _disposed = false;
    // The store purchase this widget started and still waits for; 0 when none.
    std::uint64_t _storeAttempt = 0;
    std::uint64_t _nextAttempt = 0;

    Engine::Reactive::Event<>::Subscription _buttonClicked;
    Engine::Reactive::Event<>::Subscription _levelUp;
    Engine::Reactive::Event<int>::Subscription _granted;
    Engine::Reactive::Event<>::Subscription _modelUpdated;
    Engine::Reactive::Event<>::Subscription _timerStatus;
    Engine::Reactive::Event<Services::Timer::Duration>::Subscription _timerLeft;
    Engine::Reactive::Event<const Services::Purchases::StoreProduct&>::Subscription _completed;
    Engine::Reactive::Event<const Services::Purchases::StoreProduct&, Services::Purchases::PurchaseFailureReason>::Subscription
        _failed;
    Engine::Loop::TickId _tick{};
    bool _ticking = false;
};

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
