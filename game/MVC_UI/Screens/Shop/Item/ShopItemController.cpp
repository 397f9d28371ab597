/*
 * Runs one shop card, from showing its limits and cooldown to selling it and handing over the
 * rewards. A press blocks the card and the shop, then pays by price type; a store payment waits
 * for an answer, a timeout or the hiding of the card. Successful payments meet in
 * HandleInGamePurchase, which counts limits down, performs rewards, plays the claim and unblocks.
 * SetModel must supply an item before the card can sell. Since waits can outlast the card,
 * coroutines and callbacks keep a copy of the alive flag and test it before using members.
 */
#include "game/MVC_UI/Screens/Shop/Item/ShopItemController.h"

#include <cmath>
#include <exception>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Device/Clock.h"
#include "engine/Tasks/Waits.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"
#include "game/Services/Analytics/Sources/AnalyticsText.h"
#include "game/Services/Purchases/ShopItemGrant.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Timer/ShopItemTimer.h"
#include "game/Signals/ShopBlockSignal.h"

namespace QuorvexGames::Ramfold::MVC::Screens::Shop {

using Engine::Tasks::Task;
using Services::Configs::PriceType;
using Services::Configs::RewardTypeId;
using Services::User::BalanceChangeReason;

namespace {

constexpr const char* LOG_HEADER = "[ShopItemController] :";

// Adds up the sheep in a pack; null entries, other reward types and amounts of zero or less count
// for nothing.
int SheepOf(const ShopItemModel::RewardList& rewards) {
    int sheep = 0;
    for (const auto& reward : rewards) {
        if (reward && reward->RewardType() == RewardTypeId::Sheep && reward->RewardAmount() > 0) sheep += reward->RewardAmount();
    }
    return sheep;
}

}  // namespace

// Waiting coroutines and dialog callbacks own a share of this flag, so they can still read it once
// the controller itself is gone.
ShopItemController::~ShopItemController() { *_alive = false; }

void ShopItemController::Construct(Services_ services) {
    _s = std::move(services);
    _contextScreen = Services::Analytics::ContextScreen::Shop;
    // A fresh source comes before Initialize, so that the waits started later can be cancelled by
    // Dispose.
    _cancellationTokenSource = Engine::Tasks::CancellationTokenSource();
    Engine::Tasks::Forget(Initialize());
}

Task<void> ShopItemController::Initialize() {
    auto init = BaseComponentController::InitializeAsync();
    co_await std::move(init);
    if (ShopItemView* view = View()) {
        view->SetShopSpritesDatabase(_s.ShopSpritesDatabase);
        // Sprites and templates are handed over before presses are listened for.
        view->SetTemplates(_s.Templates);
        _buttonClicked = view->ButtonClicked.Subscribe([this] { Engine::Tasks::Forget(OnButtonClicked()); });
    }
    if (_s.LevelService) _levelUp = _s.LevelService->LevelUp().Subscribe([this] { OnLevelUp(); });
    // Also while hidden: a purchase granted then must not be offered again.
    if (_s.IAPService) _granted = _s.IAPService->ShopItemGranted().Subscribe([this](int itemId) { OnGrantedByStoreService(itemId); });
    // The cooldown counts while the shop is closed too: it ticks as long as the widget exists.
    if (auto* loop = Engine::Loop::FrameLoop::Current()) {
        _tick = loop->AddTick([this](float deltaTime) {
            // The timer is looked up on each tick, so there may be none before the first model,
            // and SetModel can replace it without touching this subscription.
            if (_timer) _timer->Tick(deltaTime);
        });
        // Stays false when there is no frame loop, which tells Dispose that there is no tick to
        // remove.
        _ticking = true;
    }
}

Task<std::shared_ptr<ShopItemModel>> ShopItemController::CreateModelAsync() { co_return std::make_shared<ShopItemModel>(); }

void ShopItemController::SetModel(std::shared_ptr<BaseUIModel> model) {
    BaseComponentController::SetModel(std::move(model));
    const auto& item = Model();
    if (!item) return;
    // The card can be given another item, and updates of the former one must no longer reach it.
    _modelUpdated.Dispose();
    _modelUpdated = item->OnUpdated.Subscribe([this] { OnModelUpdated(); });
    item->IsOpenedByLevel(PlayerLevel() >= item->Level());
    SetItemClickAvailableStatus(true);
    // The old timer's subscriptions go before the timer is replaced, so they do not outlive the
    // events they belong to.
    _timerStatus.Dispose();
    _timerLeft.Dispose();
    _timer = std::make_unique<Services::Timer::ShopItemTimer>(item->ID(), item->Cooldown(), _s.TimerService, _s.UserService);
    _timerStatus = _timer->ItemAvailableStatusChanged().Subscribe([this] { OnItemAvailableStatusChanged(); });
    _timerLeft = _timer->TimeRestoreLeft().Subscribe([this](Services::Timer::Duration left) { OnTimeRestoreLeft(left); });
    // Affects only an item priced in ads, which starts as not yet loaded.
    SetAdLoadedStatus(false);
    // A widget made inside an active shop is active already: it starts as a fresh activation would.
    if (GetNode().ActiveInHierarchy()) OnEnable();
}

void ShopItemController::OnEnable() {
    const auto& item = Model();
    // Activation can come before a model is set. It does nothing then, and SetModel calls this
    // method again if the card is active.
    if (!item || _disposed || !_timer) return;
    item->IsItemAvailableByTimer(_timer->IsItemAvailable());
    StartListeningToStore();
    SetAdLoadedStatus(false);
    UpdateAmountWhenNewDayStarted();
    UpdateFlockStatus();
    if (!_s.RewardService || !item->Reward() || !_analytics) return;
    // The rewards are made here only to learn which boosters the card shows, for the impression
    // events. A failure is logged and the card remains usable.
    try {
        for (const auto& reward : _s.RewardService->GetRewardsByIRewardConfig(*item->Reward())) {
            const auto* booster = dynamic_cast<const Services::Rewards::RewardTypes::BoosterReward*>(reward.get());
            if (booster == nullptr || !_s.BoostersData) continue;
            if (const auto name = _s.BoostersData->GetBoosterNameByID(booster->BoosterId())) {
                _analytics->Impression(*name, SHOP_CONTEXT, true);
            }
        }
    } catch (const std::exception& e) {
        DebugManager::WriteError(std::string("The rewards of item ") + ItemKey() + " could not be made: " + e.what(), LOG_HEADER);
    }
}

void ShopItemController::OnDisable() {
    StopListeningToStore();
    // A store answer that comes now is the store service's to grant; the item is the player's again.
    if (_storeAttempt != 0 && !_disposed) {
        // Zero means no purchase is awaited, so the timeout still running for this attempt finds
        // another number and ends quietly.
        _storeAttempt = 0;
        SetItemClickAvailableStatus(true);
    }
}

void ShopItemController::StartListeningToStore() {
    // Both SetModel and an activation can lead here; dropping the old subscriptions first prevents
    // one answer from being handled twice.
    StopListeningToStore();
    if (!_s.IAPService) return;
    _completed = _s.IAPService->PurchaseCompleted().Subscribe(
        [this](const Services::Purchases::StoreProduct& product) { OnPurchaseCompleted(product); });
    _failed = _s.IAPService->PurchaseFailed().Subscribe(
        [this](const Services::Purchases::StoreProduct& product, Services::Purchases::PurchaseFailureReason reason) {
            OnPurchaseFailed(product, reason);
        });
}

void ShopItemController::StopListeningToStore() {
    _completed.Dispose();
    _failed.Dispose();
}

std::shared_ptr<Services::User::Data::IUserProfile> ShopItemController::Profile() const {
    const auto data = _s.UserService ? _s.UserService->GetData() : nullptr;
    return data ? data->Profile() : nullptr;
}

int ShopItemController::PlayerLevel() const {
    const auto profile = Profile();
    // Without a profile the level is 0, so an item that asks for level 1 or more stays closed.
    return profile ? profile->Level() : 0;
}

std::string ShopItemController::ItemKey() const { return Model() ? std::to_string(Model()->ID()) : std::string(); }

float ShopItemController::PriceValue() const { return Model() && Model()->Price() ? Model()->Price()->Price : 0.0F; }

void ShopItemController::SetItemClickAvailableStatus(bool isActive) {
    // The signal covers the shop and the flag below covers this item. A path that passes false has
    // to reach a later call with true, or the shop stays blocked.
    if (_s.SignalBus) _s.SignalBus->Fire(Signals::ShopBlockSignal(!isActive));
    if (const auto& item = Model()) item->IsItemAvailable(isActive);
}

void ShopItemController::SetAdLoadedStatus(bool isLoaded) {
    const auto& item = Model();
    if (item && item->Price() && item->Price()->Type == PriceType::Ads) item->IsItemAvailableByWatchAd(isLoaded);
}

void ShopItemController::UpdateAmountWhenNewDayStarted() {
    const auto profile = Profile();
    const auto limits = profile ? profile->ShopItems() : nullptr;
    const auto& item = Model();
    // Items without a record in the profile have no daily limit to restore.
    if (!limits || !item || !_s.TimerService || !limits->HasItem(ItemKey())) return;
    // Taken by reference, so the changes below are made in the profile's own record.
    auto& record = limits->Get(ItemKey());
    const std::int64_t today = Engine::Device::Clock::DatePart(_s.TimerService->GetCurrentDateTime().Ticks);
    // Once per day, kept with the record: reopening the shop on the same day restores nothing.
    const bool restore = record.DailyRestoreDay == 0 ? _s.TimerService->IsNewDayStarted() : today > record.DailyRestoreDay;
    if (restore) record.AmountPerDay = item->AvailabilityPerDay();
    // Recorded even when nothing was restored, so that from now on the comparison of days decides.
    if (today > record.DailyRestoreDay) record.DailyRestoreDay = today;
}

void ShopItemController::UpdateFlockStatus() {
    const auto& item = Model();
    if (!item || !item->Reward()) return;
    const int sheep = SheepOf(*item->Reward());
    const auto profile = Profile();
    const auto flock = profile ? profile->Energy() : nullptr;
    // The sum is made in long long so it cannot overflow an int. With 8 sheep and a limit of 10, a
    // pack of 2 gives 10 and fits, while a pack of 3 gives 11 and counts as full. A pack without
    // sheep is not held back.
    const bool full = sheep > 0 && flock && static_cast<long long>(flock->GetAmount()) + sheep > flock->GetLimit();
    // Written only on a change, so a repeated check leaves the model untouched.
    if (full != item->IsFlockFull()) item->IsFlockFull(full);
}

void ShopItemController::OnItemAvailableStatusChanged() {
    if (const auto& item = Model(); item && _timer) item->IsItemAvailableByTimer(_timer->IsItemAvailable());
    // The timer may have run out because a new day began, so the daily amount is looked at as
    // well.
    UpdateAmountWhenNewDayStarted();
}

void ShopItemController::OnTimeRestoreLeft(Services::Timer::Duration left) {
    if (const auto& item = Model()) item->TimeLeft(left);
}

void ShopItemController::OnLevelUp() {
    if (const auto& item = Model()) item->IsOpenedByLevel(PlayerLevel() >= item->Level());
}

void ShopItemController::DecreaseItemAvailableAmount(Services::User::Data::LimitData& limits) {
    Services::Purchases::ShopItemGrant::DecreaseItemAvailableAmount(limits);
}

Services::LiveOps::EventParameters ShopItemController::PaymentParameters(const std::string& productId, float price,
                                                                         int level) {
    return {{"product_id", productId}, {"place", SHOP_CONTEXT}, {"spent.usd", price}, {"success", true}, {"level", level}};
}

Services::LiveOps::EventParameters ShopItemController::InGamePurchaseParameters(const std::string& itemName,
                                                                               const std::string& productId, int level) {
    return Services::Purchases::ShopItemGrant::InGamePurchaseParameters(itemName, productId, level);
}

Task<void> ShopItemController::OnButtonClicked() {
    // Held by value, since the model must last through the wait below even if the card does not.
    const auto item = Model();
    ShopItemView* view = View();
    // Also stops a second press: the first one makes the item unavailable before the coroutine can
    // wait.
    if (!item || !item->IsItemAvailable() || _disposed) co_return;
    SetItemClickAvailableStatus(false);
    if (_s.SignalBus) _s.SignalBus->Fire(Signals::ShopBlockSignal(true));
    // The flag and the bus are copied before the wait, because afterwards the controller's members
    // may no longer exist.
    const std::shared_ptr<bool> alive = _alive;
    const auto bus = _s.SignalBus;
    if (view != nullptr) {
        auto wait = view->WaitAnimatorState();
        co_await std::move(wait);
    }
    // The flag is tested first; reading _disposed is allowed only while the controller still
    // exists.
    if (!*alive || _disposed) {
        // The card went before its purchase began: the shop is not left blocked by it.
        if (bus) bus->Fire(Signals::ShopBlockSignal(false));
        co_return;
    }
    if (_analytics) _analytics->Click(item->ProductId() + "_shop_item", SHOP_CONTEXT, true);
    const PriceType type = item->Price() ? item->Price()->Type : PriceType::None;
    const float price = PriceValue();
    // A copy, with an empty list standing in for an item without rewards, so the analytics calls
    // need no null check.
    const ShopItemModel::RewardList rewards = item->Reward() ? *item->Reward() : ShopItemModel::RewardList{};
    // The flock must take every sheep of the pack: none may be capped away after paying.
    UpdateFlockStatus();
    if (item->IsFlockFull()) {
        SetItemClickAvailableStatus(true);
        co_return;
    }
    switch (type) {
        case PriceType::Dollar: {
            if (_analytics) _analytics->PurchaseAttempt(item->ProductId(), rewards, price, SHOP_CONTEXT, PriceType::Dollar, true);
            if (!_s.IAPService) {
                DebugManager::WriteError("There is no store service; item " + ItemKey() + " cannot be bought", LOG_HEADER);
                SetItemClickAvailableStatus(true);
                co_return;
            }
            // A new number for each store purchase lets the timeout tell its own attempt from a
            // later one.
            const std::uint64_t attempt = ++_nextAttempt;
            // Set before the store is called, as OnPurchaseCompleted and OnPurchaseFailed ignore
            // answers while this is zero.
            _storeAttempt = attempt;
            _s.IAPService->PurchaseItem(item->ProductId());
            // The store may answer inside PurchaseItem, which clears the attempt; then there is
            // nothing left to time out.
            if (_storeAttempt == attempt) Engine::Tasks::Forget(AwaitStoreAnswer(attempt));
            co_return;
        }
        case PriceType::Coins: {
            const auto profile = Profile();
            const auto coins = profile ? profile->Coins() : nullptr;
            // Coins are whole, so a fraction is cut off: 99.9 costs 99. Infinity and NaN are
            // replaced by 0 because converting them to an integer is undefined.
            const double whole = std::isfinite(price) ? std::trunc(static_cast<double>(price)) : 0.0;
            // The coins are taken before any reward is given. A missing profile or coin balance
            // ends in the same dialog as too few coins.
            if (coins && coins->TrySubtract(static_cast<std::int64_t>(whole))) {
                if (_analytics) {
                    _analytics->InGameCurrencyPurchase(item->ProductId(), PriceType::Coins, rewards, SHOP_CONTEXT, price, true);
                }
                if (_userDataEventListener) {
                    _userDataEventListener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::PaidWithCoins, SHOP_CONTEXT);
                }
                Engine::Tasks::Forget(HandleInGamePurchase(item->Reward(), BalanceChangeReason::PaidWithCoins, std::nullopt));
            } else {
                // The item stays blocked behind the dialog and is released when the player
                // accepts.
                ShowDialog("Not enough coins", "You don't have enough coins to claim this offer", false,
                           [this, alive] {
                               if (*alive) SetItemClickAvailableStatus(true);
                           });
            }
            co_return;
        }
        case PriceType::Ads:
            SetItemClickAvailableStatus(true);
            co_return;
        case PriceType::Free:
            if (_analytics) _analytics->InGameCurrencyPurchase(item->ProductId(), PriceType::Free, rewards, SHOP_CONTEXT, price, true);
            // Nothing is paid, but the item takes the same path as a coin purchase, so limits,
            // cooldown and claim animation apply to it too.
            Engine::Tasks::Forget(HandleInGamePurchase(item->Reward(), BalanceChangeReason::Free, std::nullopt));
            co_return;
        case PriceType::None:
            break;
    }
    // Nothing can be bought for such a price: the item and the shop are the player's again.
    DebugManager::WriteError("Item " + ItemKey() + " has price type " + std::to_string(static_cast<int>(type)) +
                                 ", which the shop cannot sell; nothing is bought",
                             LOG_HEADER);
    SetItemClickAvailableStatus(true);
}

Task<void> ShopItemController::AwaitStoreAnswer(std::uint64_t attempt) {
    const std::shared_ptr<bool> alive = _alive;
    try {
        // Unscaled time keeps this wait independent of the game's time scale, and the token lets
        // Dispose end it.
        auto wait = Engine::Tasks::Delay(STORE_ANSWER_TIMEOUT_MS, _cancellationTokenSource.Token(), Engine::Loop::TimeBase::Unscaled);
        co_await std::move(wait);
    } catch (const Engine::Tasks::OperationCanceledException&) {
        // Reached through cancellation, so it leaves at once without touching a member.
        co_return;
    }
    // If attempt 1 was dropped by hiding the card and attempt 2 has begun, the wait for 1 finds 2
    // here and leaves it alone.
    if (!*alive || _disposed || _storeAttempt != attempt) co_return;
    // A late answer is the store service's to grant; this widget no longer waits for it.
    _storeAttempt = 0;
    DebugManager::WriteError("The store has not answered the purchase of item " + ItemKey() + " in " +
                                 std::to_string(STORE_ANSWER_TIMEOUT_MS / 1000) + " s; the item can be bought again",
                             LOG_HEADER);
    ShowDialog("Purchase cancelled", "Your purchase\n was cancelled", false, [this, alive] {
        if (*alive) SetItemClickAvailableStatus(true);
    });
}

void ShopItemController::OnPurchaseCompleted(const Services::Purchases::StoreProduct& product) {
    const auto item = Model();
    // The store announces purchases of other products through the same event.
    if (!item || product.Definition.Id != item->ProductId()) return;
    // Only the widget that started the purchase answers it, so two widgets of one product never
    // grant it twice; nobody's purchase is the store service's to grant.
    if (_storeAttempt == 0) return;
    // Cleared at once, so the timeout and a repeated answer find nothing to handle.
    _storeAttempt = 0;
    // The original transaction id is used when the store gave no current one.
    const std::string transactionId = product.TransactionId.empty() ? product.AppleOriginalTransactionId : product.TransactionId;
    const float price = PriceValue();
    if (_s.LiveOpsService) _s.LiveOpsService->PublishEvent("payment", PaymentParameters(item->ProductId(), price, PlayerLevel()));
    const ShopItemModel::RewardList rewards = item->Reward() ? *item->Reward() : ShopItemModel::RewardList{};
    const PriceType type = item->Price() ? item->Price()->Type : PriceType::Dollar;
    if (_analytics) {
        _analytics->RealMoneyPurchase(item->ProductId(), rewards, price, true, SHOP_CONTEXT, type, transactionId, "", true);
    }
    const std::shared_ptr<bool> alive = _alive;
    // Claimed now, granted on the accept: until then the store keeps the purchase unfinished, so
    // one lost before the accept is granted at the next start.
    if (!_s.IAPService || !_s.IAPService->ClaimPurchase(product)) {
        DebugManager::WriteError("Purchase " + transactionId + " is granted elsewhere", LOG_HEADER);
        ShowDialog("Purchased approved", "Your purchase was approved", true, [this, alive] {
            if (*alive) SetItemClickAvailableStatus(true);
        });
        return;
    }
    // Item and product are captured by value because the dialog can stay open for long. If the
    // card is gone when the player accepts, nothing is granted here.
    ShowDialog("Purchased approved", "Your purchase was approved", true, [this, alive, item, product] {
        if (*alive) {
            Engine::Tasks::Forget(HandleInGamePurchase(item->Reward(), BalanceChangeReason::PaidWithMoney, product));
        }
    });
}

void ShopItemController::OnPurchaseFailed(const Services::Purchases::StoreProduct& product,
                                          Services::Purchases::PurchaseFailureReason reason) {
    const auto item = Model();
    // A failure counts only for this card's product and only while it awaits an answer; after a
    // timeout the player has already been told.
    if (!item || product.Definition.Id != item->ProductId() || _storeAttempt == 0) return;
    _storeAttempt = 0;
    const ShopItemModel::RewardList rewards = item->Reward() ? *item->Reward() : ShopItemModel::RewardList{};
    const PriceType type = item->Price() ? item->Price()->Type : PriceType::Dollar;
    if (_analytics) {
        _analytics->RealMoneyPurchase(item->ProductId(), rewards, PriceValue(), false, SHOP_CONTEXT, type, "",
                                      Engine::Sdk::Store::ToString(reason), true);
    }
    const std::shared_ptr<bool> alive = _alive;
    ShowDialog("Purchase cancelled", "Your purchase\n was cancelled", false, [this, alive] {
        if (*alive) SetItemClickAvailableStatus(true);
    });
}

void ShopItemController::ShowDialog(const char* header, const char* context, bool happy, std::function<void()> accept) {
    auto* dialog = _uiLoader ? _uiLoader->ShowPopup<Popups::DefaultDialogController>(SHOP_CONTEXT) : nullptr;
    // No loader and a popup that could not be shown are treated alike.
    if (dialog == nullptr) {
        // Nobody can accept: act as if the player had, rather than leave the item blocked.
        if (accept) accept();
        return;
    }
    auto model = std::make_shared<Popups::DefaultDialogModel>();
    model->HeaderText = header;
    model->ContextText = context;
    model->AcceptText = "OK";
    // An empty function replaces a missing one, so the dialog has something to call.
    model->AcceptAction = accept ? std::move(accept) : [] {};
    model->AcceptButtonColor = Services::Configs::ButtonColor::blue;
    model->SheepType = happy ? Popups::DefaultDialogModel::SheepHeaderType::Happy : Popups::DefaultDialogModel::SheepHeaderType::Sad;
    // Callers release the item or grant the purchase in the accept action, so the cross, which
    // would offer a way round it, is hidden.
    model->HideCloseCross = true;
    // Handed over last, once its fields are filled in.
    dialog->SetModel(std::move(model));
}

Task<void> ShopItemController::HandleInGamePurchase(std::shared_ptr<const ShopItemModel::RewardList> configRewards,
                                                    BalanceChangeReason reason,
                                                    std::optional<Services::Purchases::StoreProduct> product) {
    // Copies: the steps after the wait run on these even when the widget is gone by then.
    const std::shared_ptr<bool> alive = _alive;
    const Services_ s = _s;
    const auto listener = _userDataEventListener;
    const auto analytics = _analytics;
    const auto item = Model();
    if (!item || !configRewards) co_return;
    const auto profile = Profile();
    const auto limits = profile ? profile->ShopItems() : nullptr;
    const std::string key = ItemKey();
    // Counted down before the wait, so that UpdateAvailableItemStatus sees the new amounts after
    // the claim.
    if (limits && limits->HasItem(key)) DecreaseItemAvailableAmount(limits->Get(key));

    Services::Rewards::IRewardService::RewardList rewards;
    if (s.RewardService) {
        try {
            rewards = s.RewardService->GetRewardsByIRewardConfig(*configRewards);
        } catch (const std::exception& e) {
            // A store purchase stays unfinished with the store, which hands it over again at the next start.
            DebugManager::WriteError("The rewards of item " + key + " could not be made: " + e.what(), LOG_HEADER);
            SetItemClickAvailableStatus(true);
            co_return;
        }
        // Rewards bought with money are performed by the shared grant code, which also gets the
        // profile and the listener. Coin and free purchases are queued with their reason and then
        // performed at once.
        if (reason == BalanceChangeReason::PaidWithMoney) {
            Services::Purchases::ShopItemGrant::PerformPaidRewards(*s.RewardService, rewards, SHOP_CONTEXT, profile,
                                                                   listener.get());
        } else {
            s.RewardService->AddReward(rewards, SHOP_CONTEXT, reason);
            s.RewardService->PerformRewardsWithoutAnimation();
        }
    }
    // Reported after the rewards were performed: a stop before this point leaves the purchase
    // unfinished with the store, while reporting first could lose the rewards.
    if (product && s.IAPService) s.IAPService->PurchaseGranted(*product);

    bool widgetGone = false;
    if (ShopItemView* view = View()) {
        view->PlayPurchased();
        // The length is in seconds and the delay in milliseconds, so 0.75 becomes 750.
        const int ms = static_cast<int>(std::lround(static_cast<double>(view->ClaimAnimationLength()) * 1000.0));
        try {
            auto wait = Engine::Tasks::Delay(ms, _cancellationTokenSource.Token());
            co_await std::move(wait);
        } catch (const Engine::Tasks::OperationCanceledException&) {
            // Dispose cancelled the wait. The purchase is already granted, so the method goes on
            // to its reports and skips only what concerns the card.
            widgetGone = true;
        }
    }
    // Catches a controller destroyed without the wait being cancelled; from here on the members
    // may be used only if this stays false.
    if (!*alive) widgetGone = true;
    if (!widgetGone) {
        SetItemClickAvailableStatus(true);
        // Comes before the timer is started because it can give the timer a new interval, and
        // before the flock check because it can dispose the card.
        UpdateAvailableItemStatus();
        if (item->Cooldown() > 0.0F && _timer) _timer->StartTimer();
        if (!_disposed) UpdateFlockStatus();
    } else if (s.SignalBus) {
        // The widget went during the claim: the shop must not stay blocked by it.
        s.SignalBus->Fire(Signals::ShopBlockSignal(false));
    }

    // Read through the copied services, as PlayerLevel would need the controller. The rewards are
    // in by now, so this is the level after them.
    const auto levelProfile = s.UserService && s.UserService->GetData() ? s.UserService->GetData()->Profile() : nullptr;
    const int level = levelProfile ? levelProfile->Level() : 0;
    if (s.LiveOpsService) {
        s.LiveOpsService->PublishEvent("in_game_purchase", InGamePurchaseParameters(item->ItemName(), item->ProductId(), level));
    }
    if (s.RewardService && s.BoosterService && s.RewardService->IsRewardsContainsBoosters(rewards)) s.BoosterService->EquipBoosters();
    const std::string reasonName = Services::Analytics::Text::NameOf(reason);
    for (const auto& reward : rewards) {
        const auto* booster = dynamic_cast<const Services::Rewards::RewardTypes::BoosterReward*>(reward.get());
        // Coins, sheep and other rewards are passed over; the reports below concern boosters.
        if (booster == nullptr) continue;
        if (listener) listener->BoosterBalanceChanged(booster->BoosterId(), reason, booster->Amount(), SHOP_CONTEXT);
        if (analytics) {
            // A booster without a known name is reported by its number, so id 7 appears as "7".
            const auto name = s.BoostersData ? s.BoostersData->GetBoosterNameByID(booster->BoosterId()) : std::nullopt;
            analytics->BoosterInGameCurrencyPurchase(name.value_or(std::to_string(booster->BoosterId())), booster->Amount(),
                                                     std::string(SHOP_CONTEXT) + "_" + reasonName);
        }
    }
}

void ShopItemController::OnGrantedByStoreService(int itemId) {
    const auto item = Model();
    if (!item || _disposed || itemId != item->ID()) return;
    // The store service has counted the limits down; the card follows them as after its own claim.
    UpdateAvailableItemStatus();
    // The update above may have disposed the card, in which case no cooldown is started.
    if (!_disposed && item->Cooldown() > 0.0F && _timer) _timer->StartTimer();
}

void ShopItemController::UpdateAvailableItemStatus() {
    const auto profile = Profile();
    const auto limits = profile ? profile->ShopItems() : nullptr;
    const std::string key = ItemKey();
    if (!limits || !limits->HasItem(key)) return;
    // A copy, so the checks below do not depend on the profile's record while the card is being
    // disposed.
    const auto record = limits->Get(key);
    // No purchases are left at all, so the card removes itself. Callers must expect to be disposed
    // when this returns.
    if (record.Amount == 0) {
        Dispose();
        return;
    }
    // Today's share is used up, so the timer runs until the next day: with 3600 seconds left it is
    // set to 3600. When its status changes, OnItemAvailableStatusChanged looks at the daily amount
    // again.
    if (record.AmountPerDay == 0 && _timer && _s.TimerService) {
        _timer->SetNewInterval(static_cast<float>(_s.TimerService->GetSecondsUntilNextDayStarts()));
        _timer->StartTimer();
    }
}

void ShopItemController::Dispose() {
    if (_disposed) return;
    // Set before the cancellation below, so a wait that resumes from it already sees the card as
    // disposed; it also makes a second call do nothing.
    _disposed = true;
    _buttonClicked.Dispose();
    _timerStatus.Dispose();
    _timerLeft.Dispose();
    // The claim's wait ends with the widget; its remaining steps skip what belongs to the widget.
    _cancellationTokenSource.Cancel();
    _levelUp.Dispose();
    _granted.Dispose();
    _modelUpdated.Dispose();
    StopListeningToStore();
    if (_ticking) {
        // The tick callback uses this controller, so it must leave the loop before the controller
        // goes.
        if (auto* loop = Engine::Loop::FrameLoop::Current()) loop->RemoveTick(_tick);
        _ticking = false;
    }
    BaseComponentController::Dispose();
}

}  // namespace QuorvexGames::Ramfold::MVC::Screens::Shop
