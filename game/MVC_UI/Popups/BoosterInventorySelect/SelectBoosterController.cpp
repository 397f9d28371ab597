/*
 * Runs one entry of the booster inventory: a tap moves a booster from its stack into a slot, and
 * the buy button trades coins for a refill pack. Init stores the services and builds model and
 * view before it hooks the view's events, then SetModel supplies the booster to show and fills in
 * its logo, name, stock and offer. From then on service events and button taps write into the
 * model, and the model's update event redraws the view. The stock shown is read back from the
 * booster service after each change instead of being counted here. Waits and subscriptions capture
 * the controller, so Dispose has to end them before the object goes away.
 */
#include "game/MVC_UI/Popups/BoosterInventorySelect/SelectBoosterController.h"

#include <utility>

#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/NumberFormatter.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"
#include "game/Services/Analytics/ContextScreen.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;
using Services::User::BalanceChangeReason;

namespace {
constexpr const char* LOG_HEADER = "[SelectBoosterController] :";
constexpr const char* BALANCE_SOURCE = "BoosterInventory";
}  // namespace

// Covers an entry destroyed without Dispose: a wait still pending holds its own copy of the flag
// and sees false when it resumes.
SelectBoosterController::~SelectBoosterController() { *_alive = false; }

Task<void> SelectBoosterController::Init(std::shared_ptr<Services::Boosters::IBoosterService> boosterService,
                                         std::shared_ptr<Services::User::IUserService> userService,
                                         std::shared_ptr<Services::LevelStars::ILevelService> levelService,
                                         std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener) {
    _boosterService = std::move(boosterService);
    _userService = std::move(userService);
    _levelService = std::move(levelService);
    _userDataEventListener = std::move(userDataEventListener);
    // Subscribed before the first wait, so a configuration change that arrives while the view is
    // still loading is not missed. OnConfigurationsUpdated copes with a model that does not exist
    // yet.
    if (_levelService) {
        _boostersConfig = _levelService->GetBoostersConfig();
        _configurationsUpdated = _levelService->ConfigurationsUpdated().Subscribe([this] { OnConfigurationsUpdated(); });
    }
    // The shared pointer is copied into the coroutine, so the flag can still be read after the
    // wait even if the controller is gone by then.
    const auto alive = _alive;
    auto init = InitializeAsync();
    co_await std::move(init);
    // The flag is tested first because _disposed is a member: once the controller is destroyed,
    // reading it would touch freed memory.
    if (!*alive || _disposed) co_return;
    // The view exists only after InitializeAsync, so its events cannot be hooked earlier. Without
    // a view the entry still follows slot and configuration changes.
    if (SelectBoosterView* view = View()) {
        _selectClicked = view->OnSelectBooster.Subscribe([this] { SelectBooster(); });
        _buyClicked = view->OnBuyBooster.Subscribe([this] { BuyBooster(); });
    }
    if (_boosterService) {
        _slotChanged = _boosterService->SlotBoosterChanged().Subscribe([this](int slotId) { BoosterInSlotChanged(slotId); });
    }
}

Task<std::shared_ptr<SelectBoosterModel>> SelectBoosterController::CreateModelAsync() {
    co_return std::make_shared<SelectBoosterModel>();
}

// Fills the model in two stages: the logo before the base class takes the model over, the stock,
// name and offer after it. A model of another type still goes to the base class, but ends the old
// update subscription and gets nothing filled in.
void SelectBoosterController::SetModel(std::shared_ptr<BaseUIModel> model) {
    auto entry = std::dynamic_pointer_cast<SelectBoosterModel>(model);
    if (entry && entry->IsOpen() && _boosterService) {
        const auto catalogue = _boosterService->GetBoosterData();
        const auto* booster = catalogue ? catalogue->GetBoosterByID(entry->ID()) : nullptr;
        if (booster != nullptr) {
            entry->Logo(booster->Logo);
        } else {
            DebugManager::WriteError("The booster catalogue has no booster with id " + std::to_string(entry->ID()),
                                     LOG_HEADER);
        }
    }
    BaseComponentController::SetModel(std::move(model));
    // The setters below raise the model's update event, some of them once each. With the old
    // subscription gone they do not run OnModelUpdated from here; it is called once after all
    // values are in, and only then is the new subscription made.
    _modelUpdated.Dispose();
    if (!entry) return;
    if (_boosterService) {
        entry->Amount(_boosterService->GetBoosterInventoryAmount(entry->ID()));
        entry->BoosterName(_boosterService->GetBoosterNameByID(entry->ID()).value_or(std::string()));
    }
    RefreshOffer(*entry);
    OnModelUpdated();
    _modelUpdated = entry->OnUpdated.Subscribe([this] { OnModelUpdated(); });
}

// Without a configuration both values become 0, so an offer from an earlier configuration does not
// linger. BuyBooster refuses such an offer.
void SelectBoosterController::RefreshOffer(SelectBoosterModel& model) const {
    model.AmountToBuy(_boostersConfig ? _boostersConfig->GetOfferAmountByBoosterId(model.ID()) : 0);
    model.Price(_boostersConfig ? _boostersConfig->GetOfferPriceByBoosterId(model.ID()) : 0);
}

void SelectBoosterController::CaptureAnalytic() {
    const auto& model = Model();
    if (!model || !model->IsOpen() || !_analytics) return;
    _analytics->Impression(model->BoosterName(), Services::Analytics::ContextScreenName(_contextScreen), true);
}

// Equips one booster of the stack. The click is reported before the stock is checked, so taps on
// an empty stack are counted too.
void SelectBoosterController::SelectBooster() {
    const auto model = Model();
    if (!model) return;
    if (_analytics) _analytics->Click(model->BoosterName(), Services::Analytics::ContextScreenName(_contextScreen), true);
    if (model->Amount() < 1 || !_boosterService) return;
    // Taken before the service call, because SlotBoosterChanged may refresh the model's amount
    // while that call is still running.
    const int before = model->Amount();
    _boosterService->AddBoosterToSlot(model->ID(), 1);
    // The service has the last word on whether the booster was taken. A stack going from 3 to 2
    // plays the animation; one that stays at 3 was not equipped, and one going from 1 to 0 skips
    // it because the entry switches to the buy button.
    model->Amount(_boosterService->GetBoosterInventoryAmount(model->ID()));
    // Only a booster that went into a slot is shown as equipped.
    if (model->Amount() < before && model->Amount() > 0) {
        if (SelectBoosterView* view = View()) view->PlayOnEquipAnimation();
    }
}

// Each link of the chain may be missing; the result is then null, which BuyBooster reports instead
// of charging.
std::shared_ptr<Services::User::Wallets::WalletLong> SelectBoosterController::CoinsWallet() const {
    const auto data = _userService ? _userService->GetData() : nullptr;
    const auto profile = data ? data->Profile() : nullptr;
    return profile ? profile->Coins() : nullptr;
}

// Checks the whole offer before any coins move: an open entry, a configured booster, then a
// positive amount and price. Coins are taken first and boosters granted only after that succeeded;
// otherwise the player is sent to the coin popup.
void SelectBoosterController::BuyBooster() {
    const auto model = Model();
    if (!model) return;
    if (_analytics) {
        // The two constants join to "pregame_booste_inventory_buy_booster", the context this click
        // is reported under.
        _analytics->Click(model->BoosterName(), std::string(_contextScreenName) + "_" + _contextScreenAction, true);
    }
    const std::string booster = "booster " + std::to_string(model->ID());
    if (!model->IsOpen() || !_boosterService) return;
    // Asks for the booster's own configuration entry, so a booster the configuration does not list
    // is told apart from one listed with bad values.
    if (!_boostersConfig || _boostersConfig->BoostersParameters().count(model->ID()) == 0) {
        DebugManager::WriteError("No refill offer is configured for " + booster + "; nothing is bought", LOG_HEADER);
        return;
    }
    // The model holds int values; widening them first makes the product 64-bit. A pack of 3
    // boosters at 900 coins each costs 2700, since the price is per booster and not per pack.
    const std::int64_t amount = model->AmountToBuy();
    const std::int64_t price = model->Price();
    std::int64_t cost = 0;
    if (amount <= 0 || price <= 0 || __builtin_mul_overflow(amount, price, &cost)) {
        DebugManager::WriteError("The refill offer for " + booster + " is invalid (amount " + std::to_string(amount) +
                                     ", price " + std::to_string(price) + "); nothing is bought",
                                 LOG_HEADER);
        return;
    }
    const auto coins = CoinsWallet();
    if (!coins) {
        DebugManager::WriteError("There is no coins wallet; nothing is bought", LOG_HEADER);
        return;
    }
    if (coins->TrySubtract(cost)) {
        AddBoostersToInventory();
        return;
    }
    // Reached when the coins could not be taken. Buying coins there does not complete this
    // purchase: the listener only shows the coins gained, and the player has to tap buy again.
    auto* popup = _uiLoader ? _uiLoader->ShowPopup<NotEnoughCoinsController>(
                                  std::string(Services::Analytics::ContextScreenName(_contextScreen)))
                            : nullptr;
    // One listener however often the popup is opened: one purchase, one animation.
    if (popup != nullptr) {
        _purchaseSubscription = popup->PurchaseSuccessful.Subscribe([this](std::int64_t coinsBought) {
            SuccessfulPurchase(coinsBought);
        });
    }
}

// Second half of a purchase, to be called only once the coins are paid, as it does not check or
// charge anything itself. The inventory is changed first so that the amount read back already
// includes the pack.
void SelectBoosterController::AddBoostersToInventory() {
    const auto model = Model();
    if (!model || !_boosterService) return;
    _boosterService->AddBoosterToInventory(model->ID(), model->AmountToBuy());
    if (SelectBoosterView* view = View()) view->SetOnBuyAnimation(true);
    model->Amount(_boosterService->GetBoosterInventoryAmount(model->ID()));
    if (_analytics) _analytics->BoosterInGameCurrencyPurchase(model->BoosterName(), model->AmountToBuy(), _contextScreenBoosterAction);
    // One purchase changes two balances, so two notices go out: coins spent and boosters gained,
    // both with the same reason and source.
    if (_userDataEventListener) {
        _userDataEventListener->BalanceChanged(Services::Configs::RewardTypeId::Coins, BalanceChangeReason::PaidWithCoins,
                                               BALANCE_SOURCE);
        _userDataEventListener->BoosterBalanceChanged(model->ID(), BalanceChangeReason::PaidWithCoins, model->AmountToBuy(),
                                                      BALANCE_SOURCE);
    }
}

// The event handler cannot wait for the animation, so the task is started and left to run on its
// own.
void SelectBoosterController::SuccessfulPurchase(std::int64_t amount) { Engine::Tasks::Forget(ShowCoinsAnimation(amount)); }

Task<void> SelectBoosterController::ShowCoinsAnimation(std::int64_t amount) {
    // A new source for the newest notice; the earlier wait runs on and hides the object at its own time.
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    if (auto* text = _amountText.Get()) text->SetText(CoreUtilities::NumberFormatter::FormatNumber(amount));
    if (Engine::Scene::Node* coins = _coinsAnimation.Live()) coins->SetActive(true);
    // Held locally for the same reason as in Init: after the delay this copy decides whether
    // members such as _coinsAnimation may still be touched.
    const auto alive = _alive;
    auto wait = Engine::Tasks::Delay(animationDelay, _cancellationTokenSource.Token());
    co_await std::move(wait);
    if (!*alive) co_return;
    if (Engine::Scene::Node* coins = _coinsAnimation.Live()) coins->SetActive(false);
}

// The configuration is fetched again before the offer is recalculated, as RefreshOffer reads the
// stored one. An entry without a model just keeps the new configuration for its next SetModel.
void SelectBoosterController::OnConfigurationsUpdated() {
    if (_levelService) _boostersConfig = _levelService->GetBoostersConfig();
    if (const auto model = Model()) RefreshOffer(*model);
}

// The slot number is ignored: a change in any slot can alter how many boosters of this id are
// left, so the amount is simply read again.
void SelectBoosterController::BoosterInSlotChanged(int) {
    const auto model = Model();
    if (model && _boosterService) model->Amount(_boosterService->GetBoosterInventoryAmount(model->ID()));
}

// Repeated calls do nothing. The flag is cleared first so that a wait resumed by the Cancel below
// leaves at once, then the subscriptions are dropped because their handlers capture this; the base
// class is torn down last.
void SelectBoosterController::Dispose() {
    if (_disposed) return;
    _disposed = true;
    *_alive = false;
    _selectClicked.Dispose();
    _buyClicked.Dispose();
    _slotChanged.Dispose();
    _configurationsUpdated.Dispose();
    _purchaseSubscription.Dispose();
    _modelUpdated.Dispose();
    _cancellationTokenSource.Cancel();
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
