/*
 * Offers the cheapest coin pack priced in dollars and carries its purchase from the tap to the
 * granted coins. InitializeAsync puts the offer in the model, StartPurchase sends its product id
 * to the store, and the answers return through events that Show subscribes to and Hide or Dispose
 * drops. A completed purchase is claimed at once but granted in HandleInGamePurchase, normally
 * when the player accepts the dialog. The model's IsPurchasing flag bars a second payment
 * meanwhile; either answer clears it, and so does Hide.
 */
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"

#include <exception>
#include <utility>

#include "game/CoreUtilities/DebugManager.h"
#include "game/MVC_UI/Popups/DefaultDialogController.h"
#include "game/MVC_UI/Popups/DefaultDialogModel.h"

namespace QuorvexGames::Ramfold::MVC::Popups {

using Engine::Tasks::Task;
using Services::Configs::IShopItem;
using Services::Configs::PriceType;
using Services::Configs::RewardTypeId;

namespace {

constexpr const char* LOG_HEADER = "[NotEnoughCoinsController] :";

std::string Source() {
    return std::string(Services::Analytics::ContextScreenName(Services::Analytics::ContextScreen::Not_Enough_Coins));
}

// Only a pack with exactly one reward counts: coins together with a booster are refused, as is a
// null entry.
bool IsCoinPack(const IShopItem& item) {
    const auto& rewards = item.Rewards();
    return rewards.size() == 1 && rewards.front() && rewards.front()->RewardType() == RewardTypeId::Coins;
}

}  // namespace

// The store, config and reward services may be null; the methods then offer, sell or grant nothing
// instead of failing.
NotEnoughCoinsController::NotEnoughCoinsController(
    Engine::Scene::NodeRef canvasParent, std::shared_ptr<Services::UILoader::IUILoader> uiLoader,
    std::shared_ptr<Services::AssetLoader::IAssetLoader> assetLoader, std::shared_ptr<Services::Analytics::IAnalytics> analytics,
    std::shared_ptr<Services::User::IUserDataEventListener> userDataEventListener,
    std::shared_ptr<Services::Purchases::IIAPService> iapService,
    std::shared_ptr<Services::Configs::IConfigService> configService,
    std::shared_ptr<Services::User::IUserService> userService, std::shared_ptr<Services::Rewards::IRewardService> rewardService)
    : BasePopupController(canvasParent, std::move(uiLoader), std::move(assetLoader), std::move(analytics),
                          std::move(userDataEventListener), Services::Analytics::ContextScreen::Not_Enough_Coins),
      _iapService(std::move(iapService)),
      _configService(std::move(configService)),
      _userService(std::move(userService)),
      _rewardService(std::move(rewardService)) {}

Task<void> NotEnoughCoinsController::InitializeAsync() {
    auto init = BasePopupController::InitializeAsync();
    co_await std::move(init);
    if (_configService) {
        // A failed read is logged and leaves _shopContent null, so the popup still initialises,
        // only without an offer.
        try {
            auto request = _configService->GetConfig<Services::Configs::IShopContent>(0);
            _shopContent = co_await std::move(request);
        } catch (const std::exception& e) {
            DebugManager::WriteError(std::string("The shop catalogue could not be read: ") + e.what(), LOG_HEADER);
        }
    }
    std::shared_ptr<const IShopItem> offer = _shopContent ? InitPurchaseData(*_shopContent) : nullptr;
    if (!offer) DebugManager::WriteError("The shop has no coin pack for money; nothing is offered", LOG_HEADER);
    // The model may be given a null offer; StartPurchase tests for that before it goes to the
    // store.
    if (Model()) Model()->ShopItem(std::move(offer));
    if (NotEnoughCoinsView* view = View()) {
        _buySubscription = view->ShopButtonClicked.Subscribe([this] { StartPurchase(); });
        _closeSubscription = view->CloseButtonClicked.Subscribe([this] { Hide(); });
    }
}

std::shared_ptr<const IShopItem> NotEnoughCoinsController::InitPurchaseData(const Services::Configs::IShopContent& shop) {
    std::shared_ptr<const IShopItem> best;
    for (const auto& section : shop.ShopSections()) {
        if (!section) continue;
        for (const auto& item : section->ShopItems()) {
            if (!item || item->Price().Type() != PriceType::Dollar || !IsCoinPack(*item)) continue;
            // With <= the later of two equal prices wins: 4.99, 1.99 and 1.99 in shop order select
            // the third item.
            if (!best || item->Price().Price() <= best->Price().Price()) best = item;
        }
    }
    return best;
}

Task<std::shared_ptr<NotEnoughCoinsModel>> NotEnoughCoinsController::CreateModelAsync() {
    co_return std::make_shared<NotEnoughCoinsModel>();
}

Task<NotEnoughCoinsView*> NotEnoughCoinsController::CreateViewAsync() {
    auto load = InstantiateViewAsync();
    NotEnoughCoinsView* view = co_await std::move(load);
    co_return view;
}

void NotEnoughCoinsController::Show(const std::string& source) {
    BasePopupController::Show(source);
    // Without a store the popup is still shown, but there are no answers to listen for.
    if (!_iapService) return;
    StopListeningToStore();  // shown twice without a hide: still one handler each
    _completedSubscription =
        _iapService->PurchaseCompleted().Subscribe([this](const StoreProduct& product) { OnPurchaseCompleted(product); });
    _failedSubscription = _iapService->PurchaseFailed().Subscribe(
        [this](const StoreProduct& product, Services::Purchases::PurchaseFailureReason reason) {
            OnPurchaseFailed(product, reason);
        });
}

void NotEnoughCoinsController::Hide() {
    if (View() != nullptr) {
        StopListeningToStore();
        // An answer that comes now is the store service's to grant; the next showing starts afresh.
        SetPurchasing(false);
    }
    BasePopupController::Hide();
}

void NotEnoughCoinsController::Dispose() {
    if (View() != nullptr) {
        _buySubscription.Dispose();
        _closeSubscription.Dispose();
        // Drops the listeners that other code added to this event.
        PurchaseSuccessful.Clear();
    }
    // Outside the view test, because Show subscribes without asking whether there is a view.
    StopListeningToStore();
    BasePopupController::Dispose();
}

void NotEnoughCoinsController::StopListeningToStore() {
    _completedSubscription.Dispose();
    _failedSubscription.Dispose();
}

void NotEnoughCoinsController::SetPurchasing(bool purchasing) {
    // Does nothing without a model or when the flag already has the value, so callers need not
    // test either.
    if (Model() && Model()->IsPurchasing() != purchasing) Model()->IsPurchasing(purchasing);
}

void NotEnoughCoinsController::StartPurchase() {
    const auto item = Model() ? Model()->ShopItem() : nullptr;
    if (!item) {
        DebugManager::WriteError("There is no coin pack on offer; no purchase is started", LOG_HEADER);
        return;
    }
    // One purchase at a time: a second tap would start a second payment for the same pack.
    if (Model()->IsPurchasing() || !_iapService) return;
    // Set before the store is called: an answer arriving inside PurchaseItem can then clear it,
    // while the reverse order would leave the flag stuck and block later taps.
    SetPurchasing(true);
    _iapService->PurchaseItem(item->ProductId());
}

// The store's events can concern other products, and those are ignored. A true result also proves
// that the model and its item exist, which both handlers rely on when they dereference Model().
bool NotEnoughCoinsController::IsOffered(const StoreProduct& product) const {
    const auto item = Model() ? Model()->ShopItem() : nullptr;
    return item && product.Definition.Id == item->ProductId();
}

void NotEnoughCoinsController::OnPurchaseCompleted(const StoreProduct& product) {
    if (!IsOffered(product)) return;
    const auto item = Model()->ShopItem();
    SetPurchasing(false);
    // Falls back to the original transaction id only when the purchase has none of its own.
    const std::string transactionId =
        product.TransactionId.empty() ? product.AppleOriginalTransactionId : product.TransactionId;
    // Reported before the claim, so a purchase that turns out to be granted elsewhere is still
    // counted here.
    _analytics->RealMoneyPurchase(item->ProductId(), item->Rewards(), item->Price().Price(), true, Source(),
                                  item->Price().Type(), transactionId, "", true);
    // Claimed now, granted on the player's accept; until then the store keeps the purchase unfinished,
    // so one lost before the accept is granted at the next start.
    const bool claimed = _iapService->ClaimPurchase(product);
    if (!claimed) {
        DebugManager::WriteError("Purchase " + product.TransactionId + " is granted elsewhere", LOG_HEADER);
        // No accept action: the dialog only informs, because granting here as well would pay out
        // twice.
        ShowDialog(true, nullptr);
        return;
    }
    // The pack and the product are captured by value, because the accept may come long after this
    // handler and its reference parameter are gone.
    ShowDialog(true, [this, item, product] { HandleInGamePurchase(item, product); });
}

void NotEnoughCoinsController::OnPurchaseFailed(const StoreProduct& product,
                                                Services::Purchases::PurchaseFailureReason reason) {
    // A failed purchase is neither claimed nor granted; with the flag cleared below, the player
    // can tap again.
    if (!IsOffered(product)) return;
    const auto item = Model()->ShopItem();
    SetPurchasing(false);
    _analytics->RealMoneyPurchase(item->ProductId(), item->Rewards(), item->Price().Price(), false, Source(),
                                  item->Price().Type(), "", Engine::Sdk::Store::ToString(reason), true);
    ShowDialog(false, nullptr);
}

// accept may be empty, which means that there is nothing to grant.
void NotEnoughCoinsController::ShowDialog(bool approved, std::function<void()> accept) {
    auto* dialog = _uiLoader->ShowPopup<DefaultDialogController>(Source());
    if (dialog == nullptr) {
        // The player could not accept: grant at once rather than leave the coins with nobody.
        if (accept) accept();
        return;
    }
    auto model = std::make_shared<DefaultDialogModel>();
    model->HeaderText = approved ? "Purchased approved" : "Purchase cancelled";
    model->ContextText = approved ? "Your purchase was approved" : "Your purchase\n was cancelled";
    model->AcceptText = "OK";
    // Calling an empty std::function throws, so an action that does nothing takes its place.
    model->AcceptAction = accept ? std::move(accept) : [] {};
    model->AcceptButtonColor = Services::Configs::ButtonColor::blue;
    model->SheepType = approved ? DefaultDialogModel::SheepHeaderType::Happy : DefaultDialogModel::SheepHeaderType::Sad;
    model->HideCloseCross = true;
    dialog->SetModel(std::move(model));
}

void NotEnoughCoinsController::HandleInGamePurchase(const std::shared_ptr<const IShopItem>& item,
                                                    const StoreProduct& product) {
    // Returns before PurchaseGranted, so the store is not told that a purchase without rewards is
    // finished.
    if (!_rewardService) return;
    Services::Rewards::IRewardService::RewardList rewards;
    try {
        // The rewards are made before anything is added, so a failure here leaves the balance
        // untouched.
        rewards = _rewardService->GetRewardsByIRewardConfig(item->Rewards());
    } catch (const std::exception& e) {
        // Left unfinished with the store, which hands it over again at the next start.
        DebugManager::WriteError(std::string("The pack's rewards could not be made: ") + e.what(), LOG_HEADER);
        return;
    }
    _rewardService->AddReward(rewards, Source(), Services::User::BalanceChangeReason::Other);
    _rewardService->PerformRewardsWithoutAnimation();
    // Told to the store only after the rewards were performed: if either call above throws, the
    // purchase is not reported as granted.
    if (_iapService) _iapService->PurchaseGranted(product);
    Hide();
    // Raised after Hide, so listeners run once the popup has been told to close. A coin pack has a
    // single reward, so the first amount is the whole purchase: a pack of 500 coins raises 500.
    // The empty test guards front().
    if (PurchaseSuccessful.Count() > 0 && !rewards.empty()) PurchaseSuccessful.Raise(rewards.front()->Amount());
}

}  // namespace QuorvexGames::Ramfold::MVC::Popups
