#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Scene/Node.h"
#include "engine/Tasks/Cancellation.h"
#include "engine/UI/Graphic.h"
#include "game/MVC_UI/Base/BaseComponentController.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterModel.h"
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterView.h"
#include "game/Services/Boosters/IBoosterService.h"
#include "game/Services/Configs/Interfaces/IBoostersConfig.h"
#include "game/Services/LevelStars/ILevelService.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

// One entry of the booster inventory popup: equips a booster of its stack on a tap and, once the
// stack is used up, sells the level's refill pack for coins. When the coins are short it opens the
// not-enough-coins popup and shows the coins bought there for a moment.
class SelectBoosterController : public BaseComponentController<SelectBoosterModel, SelectBoosterView> {
public:
    static constexpr int animationDelay = 1500;  // ms the bought coins stay on show
    static constexpr const char* _contextScreenName = "pregame_booste_inventory";
    static constexpr const char* _contextScreenAction = "buy_booster";
    static constexpr const char* _contextScreenBoosterAction = "pregame_booste_inventory_refill_offer";

    ~SelectBoosterController() override;

    // Once, from the popup's start-up; not awaited. Construct must have run before.
    Engine::Tasks::Task<void> Init(std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                                   std::shared_ptr<Services::User::IUserService> userService,
                                   std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                   std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener);

    void SetModel(std::shared_ptr<BaseUIModel> model) override;
    void CaptureAnalytic();
    void SelectBooster();
    void BuyBooster();
    void SuccessfulPurchase(std::int64_t amount);
    bool IsOpen() const { return Model() && Model()->IsOpen(); }
    // The popup is hidden: a later coin purchase is no longer this entry's.
    void StopListeningToCoinPurchase() { _purchaseSubscription.Dispose(); }
    void Dispose() override;

    // Set where the template is built.
    Engine::Scene::NodeRef _coinsAnimation;
    Engine::Scene::ComponentRef<Engine::UI::Text> _amountText;

protected:
    Engine::Tasks::Task<std::shared_ptr<SelectBoosterModel>> CreateModelAsync() override;

private:
    void AddBoostersToInventory();
    void OnConfigurationsUpdated();
    void BoosterInSlotChanged(int slotId);
    void RefreshOffer(SelectBoosterModel& model) const;
    Engine::Tasks::Task<void> ShowCoinsAnimation(std::int64_t amount);
    std::shared_ptr<Services::User::Wallets::WalletLong> CoinsWallet() const;

    std::shared_ptr<Services::Boosters::IBoosterService> _boosterService;
    std::shared_ptr<Services::User::IUserService> _userService;
    std::shared_ptr<Services::LevelStars::ILevelService> _levelService;
    std::shared_ptr<Services::Configs::IBoostersConfig> _boostersConfig;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    // Waits that outlive the entry check this before they touch it.
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
    bool _disposed = false;

    Engine::Reactive::Event<>::Subscription _modelUpdated;
    Engine::Reactive::Event<>::Subscription _selectClicked;
    Engine::Reactive::Event<>::Subscription _buyClicked;
    Engine::Reactive::Event<int>::Subscription _slotChanged;
    Engine::Reactive::Event<>::Subscription _configurationsUpdated;
    Engine::Reactive::Event<std::int64_t>::Subscription _purchaseSubscription;
};

}  // namespace QuorvexGames::Ramfold::MVC::Popups
