#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "game/MVC_UI/Base/BasePopupController.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsModel.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsView.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/Purchases/IIAPService.h"
#include "game/Services/Rewards/IRewardService.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// Offers the cheapest money pack of coins alone when a booster refill costs more coins than the
// player has. A confirmed purchase grants the coins, closes the popup and tells the opener how many
// arrived. The popup handles store answers only while it is shown; one it misses stays with the
// store service, which grants it itself.
class NotEnoughCoinsController : public BasePopupController<NotEnoughCoinsModel, NotEnoughCoinsView> {
public:
    NotEnoughCoinsController(Engine::Scene::NodeRef canvasParent,
                             std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
                             std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader,
                             std::shared_ptr<Services::Analytics::IAnalytics> analytics,
                             std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
                             std::shared_ptr<Services::Purchases::IIAPService> iapService,
                             std::shared_ptr<Services::Configs::IConfigService> configService,
                             std::shared_ptr<Services::User::IUserService> userService,
                             std::shared_ptr<Services::Rewards::IRewardService> rewardService);

    // The coins granted, after they are in the wallet and the popup is hidden. Subscribers stay until
    // the controller is disposed.
    Engine::Reactive::Event<std::int64_t> PurchaseSuccessful;

    Engine::Tasks::Task<void> InitializeAsync() override;
    void Show(const std::string& source) override;
    void Hide() override;
    void Dispose() override;

    // The cheapest item sold for dollars whose one reward is coins; the later of equal prices.
    static std::shared_ptr<const Services::Configs::IShopItem> InitPurchaseData(const Services::Configs::IShopContent& shop);

protected:
    Engine::Tasks::Task<std::shared_ptr<NotEnoughCoinsModel>> CreateModelAsync() override;
    Engine::Tasks::Task<NotEnoughCoinsView*> CreateViewAsync() override;

private:
    using StoreProduct = Services::Purchases::StoreProduct;

    void StartPurchase();
    void OnPurchaseCompleted(const StoreProduct& product);
    void OnPurchaseFailed(const StoreProduct& product, Services::Purchases::PurchaseFailureReason reason);
    bool IsOffered(const StoreProduct& product) const;
    void SetPurchasing(bool purchasing);
    void ShowDialog(bool approved, std::function<void()> accept);
    void HandleInGamePurchase(const std::shared_ptr<const Services::Configs::IShopItem>& item, const StoreProduct& product);
    void StopListeningToStore();

    std::shared_ptr<Services::Purchases::IIAPService> _iapService;
    std::shared_ptr<Services::Configs::IConfigService> _configService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::Rewards::IRewardService> _rewardService;
    std::shared_ptr<Services::Configs::IShopContent> _shopContent;

    Engine::Reactive::Event<>::Subscription _buySubscription;
    Engine::Reactive::Event<>::Subscription _closeSubscription;
    Engine::Reactive::Event<const StoreProduct&>::Subscription _completedSubscription;
    Engine::Reactive::Event<const StoreProduct&, Services::Purchases::PurchaseFailureReason>::Subscription
        _failedSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
