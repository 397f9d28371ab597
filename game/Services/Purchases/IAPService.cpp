/*
 * Carries a purchase from the shop configuration through the store to a saved reward. Start-up
 * loads the lists kept on the device, registers the products and hands itself to the store as
 * listener. A purchase the store delivers enters the unfinished list and is announced; then either
 * a listener claims it and reports the grant, or the service grants it itself once granting is
 * switched on. Both routes meet in SaveThenFinish, and a successful save moves the id to the
 * granted list and closes the purchase in the store.
 */
#include "game/Services/Purchases/IAPService.h"

#include <algorithm>
#include <chrono>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/CoreUtilities/TimeUtils.h"

namespace QuorvexGames::Ramfold::Services::Purchases {
namespace Store = Engine::Sdk::Store;

IAPService::IAPService(std::shared_ptr<Configs::IConfigService> configService, std::shared_ptr<Store::IStore> store,
                       std::shared_ptr<User::IUserService> userService,
                       std::shared_ptr<DeviceData::IDataService> dataService,
                       std::shared_ptr<IPurchaseGranter> granter)
    : _configService(std::move(configService)),
      _store(std::move(store)),
      _userService(std::move(userService)),
      _dataService(std::move(dataService)),
      _granter(std::move(granter)) {
    // Whoever saves the record (the auto-save, a pause) also saves what waits for it.
    if (_userService) _recordSaved = _userService->UserDataSaved().Subscribe([this] { OnRecordSaved(); });
}

IAPService::~IAPService() { Dispose(); }

// The flag goes down before the cancel, so a coroutine that the cancel resumes already reads false
// and leaves the members alone.
void IAPService::Dispose() {
    *_alive = false;
    _recordSaved.Dispose();
    _cancellationTokenSource.Cancel();
}

Engine::Tasks::Task<void> IAPService::InitializeAsync() {
    // The coroutine holds its own share of the flag, which therefore outlives the service. It is
    // checked after each wait, before a member is touched again.
    auto alive = _alive;
    if (_dataService) {
        // Loaded before the store is started: ProcessPurchase needs these ids to recognise a
        // purchase already granted in an earlier run.
        _granted = _dataService->ReadData<std::vector<std::string>>(GRANTED_KEY, {});
        _ungranted = _dataService->ReadData<std::vector<UngrantedPurchase>>(UNGRANTED_KEY, {});
    }

    auto request = _configService->GetConfig<Configs::IShopContent>(0);
    auto shop = co_await std::move(request);
    if (!*alive) co_return;
    _shop = std::move(shop);

    Store::CatalogueBuilder builder;
    if (_shop) {
        for (const auto& section : _shop->ShopSections()) {
            for (const auto& item : section->ShopItems()) {
                // Items with the product id "-" are left out of the store's catalogue.
                if (item->ProductId() != "-") builder.AddProduct(item->ProductId(), item->ProductType());
            }
        }
    } else {
        DebugManager::WriteError("[IAPService] no shop configuration: no products to register");
    }

    // The core services start in the same group; wait for them, but not for ever.
    auto waits = Engine::Tasks::CancellationTokenSource::CreateLinked(_cancellationTokenSource.Token());
    auto services = GamingServicesInitAwaiter();
    auto limit = Engine::Tasks::Delay(GAMING_SERVICES_WAIT_MS, waits.Token(), Engine::Loop::TimeBase::Unscaled);
    std::vector<Engine::Tasks::Task<void>> racers;
    racers.push_back(std::move(services));
    racers.push_back(std::move(limit));
    auto first = Engine::Tasks::WhenAny(std::move(racers));
    // Which racer won does not matter: purchasing is initialised either way, and a store that is
    // not up reports that through OnInitializeFailed or by staying silent.
    co_await std::move(first);
    if (!*alive) co_return;
    // Stops the timer only. The wait for the services hangs on the service's own token and may go
    // on until they are up or Dispose cancels it.
    waits.Cancel();

    // The store gets a weak reference, so it does not keep the service alive; this requires the
    // service to be owned by a shared_ptr.
    _store->InitializePurchasing(weak_from_this(), builder);
}

Engine::Tasks::Task<void> IAPService::GamingServicesInitAwaiter() {
    // The condition captures this local copy rather than the service, so checking it never reads a
    // member.
    auto store = _store;
    auto ready = Engine::Tasks::WaitUntil(
        [store] { return store->GetServicesState() == Store::ServicesState::Initialized; },
        _cancellationTokenSource.Token());
    co_await std::move(ready);
}

// With a controller the request goes straight to the store. Without one the caller still gets an
// answer, a PurchasingUnavailable failure whose text tells a failed start from one still under
// way.
void IAPService::PurchaseItem(const std::string& productId) {
    if (_controller) {
        _controller->InitiatePurchase(productId);
        return;
    }
    const auto why = _state == StoreState::Failed ? "the store failed to start (" + _failure + ")"
                                                  : std::string("the store is not ready yet");
    // Only the id comes from the request. The type is always Consumable here, whatever the shop
    // says, so listeners should not rely on it.
    const StoreProduct product{{productId, Engine::Sdk::ProductType::Consumable}, {}, {}};
    // Answered like the store answers: later, through the event.
    Engine::Loop::FrameLoop::Main().ScheduleNextFrame([this, alive = _alive, product, why] {
        if (*alive) OnPurchaseFailed(product, {product.Definition.Id, PurchaseFailureReason::PurchasingUnavailable, why});
    });
}

void IAPService::OnInitialized(std::shared_ptr<Store::IStoreController> controller,
                               std::shared_ptr<Store::IExtensionProvider> extensions) {
    // Setting the controller is what makes PurchaseItem go to the store; the state is only what
    // State() shows and what the failure text is chosen by.
    _controller = std::move(controller);
    _extensions = std::move(extensions);
    _state = StoreState::Ready;
    DebugManager::WriteLog("[IAPService] the store is ready");
}

void IAPService::OnInitializeFailed(Store::InitializationFailureReason reason) {
    _state = StoreState::Failed;
    _failure = std::string(Store::ToString(reason));
    DebugManager::WriteError("IAPService Initialize is failed, error = " + _failure);
}

// The message is only logged; the failure text quoted later by PurchaseItem holds just the reason.
void IAPService::OnInitializeFailed(Store::InitializationFailureReason reason, const std::string& message) {
    _state = StoreState::Failed;
    _failure = std::string(Store::ToString(reason));
    DebugManager::WriteError("IAPService Initialize is failed, error = " + _failure + ", message = " + message);
}

Store::ProcessingResult IAPService::ProcessPurchase(const StoreProduct& product) {
    if (IsGranted(product.TransactionId)) {
        // Granted and saved in an earlier run; only the store's confirmation was lost.
        DebugManager::WriteLog("[IAPService] " + product.TransactionId + " was granted already; finishing it");
        return Store::ProcessingResult::Complete;
    }
    // Applied in this run, its save still failing: granting it again would give it twice.
    if (IsAwaitingSave(product.TransactionId)) return Store::ProcessingResult::Pending;
    const auto known = std::find_if(_unfinished.begin(), _unfinished.end(), [&](const Unfinished& u) {
        return u.product.TransactionId == product.TransactionId;
    });
    // A purchase delivered again in the same run keeps its old entry, and with it the claimed
    // flag, so a claim is not lost to a second delivery.
    if (known == _unfinished.end()) _unfinished.push_back({product, false});

    // Set before the event is raised, because a listener may report the grant from inside its
    // handler. FinishInStore then notes the finish here instead of confirming a purchase the store
    // is still handing over.
    _processing = product.TransactionId;
    _finishedWhileProcessing = false;
    _purchaseCompleted.Raise(product);

    // Looked up afresh: a handler that already finished the purchase has removed its entry, and
    // changes to the vector can invalidate earlier iterators.
    const auto it = std::find_if(_unfinished.begin(), _unfinished.end(), [&](const Unfinished& u) {
        return u.product.TransactionId == product.TransactionId;
    });
    if (it != _unfinished.end() && !it->claimed && _granting) GrantAndFinish(product);
    // Read before the reset below, which returns the markers to "no delivery running" so that
    // later finishes go through the controller.
    const bool finished = _finishedWhileProcessing;
    _processing.clear();
    _finishedWhileProcessing = false;
    // Finished once granted and saved; until then the store keeps it, also across restarts.
    return finished ? Store::ProcessingResult::Complete : Store::ProcessingResult::Pending;
}

void IAPService::OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) {
    OnPurchaseFailed(product, Store::PurchaseFailureDescription{product.Definition.Id, reason, ""});
}

void IAPService::OnPurchaseFailed(const StoreProduct& product, const Store::PurchaseFailureDescription& description) {
    DebugManager::WriteError("IAPService Purchase is failed, failureReason = " +
                             std::string(Store::ToString(description.Reason)) + " ::" + " message " +
                             description.Message);
    _purchaseFailed.Raise(product, description.Reason);
}

// The first caller gets true and owns the grant; a second caller, or one with an unknown
// transaction, gets false. A claimed purchase is skipped by the service's own granting, and no
// method gives a claim back, so the claimer has to end with PurchaseGranted.
bool IAPService::ClaimPurchase(const StoreProduct& product) {
    for (auto& u : _unfinished) {
        if (u.product.TransactionId != product.TransactionId) continue;
        if (u.claimed) return false;
        u.claimed = true;
        return true;
    }
    return false;
}

void IAPService::PurchaseGranted(const StoreProduct& product) {
    const auto it = std::find_if(_unfinished.begin(), _unfinished.end(), [&](const Unfinished& u) {
        return u.product.TransactionId == product.TransactionId;
    });
    // A repeated report ends here: after a finished grant the entry is gone, and while the save is
    // outstanding the purchase is already queued and must not be queued twice.
    if (it == _unfinished.end() || IsAwaitingSave(product.TransactionId)) {
        DebugManager::WriteError("[IAPService] " + product.TransactionId + " is not waiting for a grant");
        return;
    }
    SaveThenFinish(it->product);
}

void IAPService::StartGranting() {
    _granting = true;
    // Collected as copies first, since granting a purchase can erase its entry from the list being
    // walked.
    std::vector<StoreProduct> waiting;
    for (const auto& u : _unfinished) {
        if (!u.claimed && !IsAwaitingSave(u.product.TransactionId)) waiting.push_back(u.product);
    }
    for (const auto& product : waiting) GrantAndFinish(product);
}

// Returns the first match in section order, or null. The item belongs to the shop configuration,
// so the pointer is good only while that is held.
const Configs::IShopItem* IAPService::FindItem(const std::string& productId) const {
    if (!_shop) return nullptr;
    for (const auto& section : _shop->ShopSections()) {
        for (const auto& item : section->ShopItems()) {
            if (item->ProductId() == productId) return item.get();
        }
    }
    return nullptr;
}

void IAPService::GrantAndFinish(StoreProduct product) {
    int itemId = 0;
    switch (Grant(product, itemId)) {
        case GrantOutcome::Granted:
            SaveThenFinish(product);
            // Raised even when the save failed, because the rewards are already applied in this
            // run. The item id is meaningful in this branch alone.
            _shopItemGranted.Raise(itemId);
            break;
        case GrantOutcome::Ungrantable:
            FinishUngranted(product, "the shop no longer sells " + product.Definition.Id);
            break;
        case GrantOutcome::NotNow:
            break;
    }
}

// Sorts the result by whether waiting can help. A missing shop or a refusing granter gives NotNow,
// which leaves the entry for another StartGranting or delivery; a loaded shop without the product
// gives Ungrantable, which closes it.
IAPService::GrantOutcome IAPService::Grant(const StoreProduct& product, int& itemId) {
    if (!_shop || !_granter) {
        // Without the catalogue nothing says the product is gone: keep it for a later start.
        DebugManager::WriteError("[IAPService] no shop to grant " + product.Definition.Id + " from; " +
                                 product.TransactionId + " stays unfinished");
        return GrantOutcome::NotNow;
    }
    const auto* item = FindItem(product.Definition.Id);
    if (item == nullptr) return GrantOutcome::Ungrantable;
    itemId = item->Id();
    if (!_granter->Grant(*item, product)) {
        DebugManager::WriteError("[IAPService] " + product.TransactionId + " stays unfinished");
        return GrantOutcome::NotNow;
    }
    return GrantOutcome::Granted;
}

void IAPService::SaveThenFinish(StoreProduct product) {
    // Queued before the flush, so that a saved event raised during the flush already finds this
    // purchase.
    _awaitingSave.push_back(product);
    // Without a user service there is no record to flush, and the purchase is finished at once.
    if (_userService && !_userService->FlushUserData()) {
        // Finished by the first save that works; a kill before that grants it at the next start.
        DebugManager::WriteError("[IAPService] the player's record could not be saved; " + product.TransactionId +
                                 " (" + product.Definition.Id + ") stays unfinished until a save works");
        return;
    }
    OnRecordSaved();
}

void IAPService::OnRecordSaved() {
    // Reached with nothing to do by ordinary saves, and by the direct call from SaveThenFinish if
    // the event has already emptied the list.
    if (_awaitingSave.empty()) return;
    const std::vector<StoreProduct> saved = std::move(_awaitingSave);
    // A moved-from vector is valid but not guaranteed to be empty, so it is cleared explicitly.
    _awaitingSave.clear();
    // The record first: a kill between the two writes may grant again, never lose the purchase.
    for (const auto& product : saved) {
        _granted.push_back(product.TransactionId);
        // Trimmed after each push: with 500 ids kept, the 501st drops the oldest, and a purchase
        // with that id would no longer be recognised.
        if (_granted.size() > MAX_GRANTED_KEPT) _granted.erase(_granted.begin());
    }
    if (_dataService) {
        const auto result = _dataService->WriteData(GRANTED_KEY, _granted);
        if (!result) DebugManager::WriteError("[IAPService] the granted purchases could not be saved: " + result.Error);
    }
    // Finished even when that list failed: the record holds the rewards, and a purchase the
    // store handed over again would be granted twice.
    for (const auto& product : saved) {
        Forget(product.TransactionId);
        FinishInStore(product);
    }
}

void IAPService::FinishUngranted(StoreProduct product, const std::string& why) {
    DebugManager::WriteError("[IAPService] " + product.TransactionId + " cannot be granted (" + why +
                             "); it is finished without a grant");
    // The same purchase can come back if its confirmation was lost, as it is not in the granted
    // list; it is then finished again but recorded once.
    const bool known = std::any_of(_ungranted.begin(), _ungranted.end(), [&](const UngrantedPurchase& u) {
        return u.TransactionId == product.TransactionId;
    });
    if (!known) {
        _ungranted.push_back({product.TransactionId, product.Definition.Id, why,
                              CoreUtilities::TimeUtils::ConvertToTimestamp(std::chrono::system_clock::now())});
        if (_ungranted.size() > MAX_UNGRANTED_KEPT) _ungranted.erase(_ungranted.begin());
        if (_dataService) {
            const auto result = _dataService->WriteData(UNGRANTED_KEY, _ungranted);
            if (!result) {
                DebugManager::WriteError("[IAPService] the purchases finished without a grant could not be saved: " +
                                         result.Error);
            }
        }
    }
    Forget(product.TransactionId);
    FinishInStore(product);
}

// There are two ways to close a purchase: during its own delivery the return value of
// ProcessPurchase does it, at other times a confirmation through the controller.
void IAPService::FinishInStore(const StoreProduct& product) {
    if (product.TransactionId == _processing) {
        _finishedWhileProcessing = true;  // answered "complete" when the store's call returns
        return;
    }
    if (_controller) _controller->ConfirmPendingPurchase(product);
}

// The id must not refer to an entry of this list, because remove_if moves entries while still
// comparing. The callers pass the id from their own copy of the product.
void IAPService::Forget(const std::string& transactionId) {
    _unfinished.erase(std::remove_if(_unfinished.begin(), _unfinished.end(),
                                     [&](const Unfinished& u) { return u.product.TransactionId == transactionId; }),
                      _unfinished.end());
}

bool IAPService::IsGranted(const std::string& transactionId) const {
    // An empty id never counts as granted, so one purchase without an id does not make the next
    // one look like a repeat.
    return !transactionId.empty() && std::find(_granted.begin(), _granted.end(), transactionId) != _granted.end();
}

// True between applying the rewards and the first successful save. Deliveries, grant reports and
// StartGranting check it to avoid handling such a purchase a second time.
bool IAPService::IsAwaitingSave(const std::string& transactionId) const {
    return std::any_of(_awaitingSave.begin(), _awaitingSave.end(),
                       [&](const StoreProduct& p) { return p.TransactionId == transactionId; });
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases
