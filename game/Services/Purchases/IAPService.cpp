#include "game/Services/Purchases/IAPService.h"

#include <algorithm>
#include <utility>

#include "engine/Loop/FrameLoop.h"
#include "engine/Tasks/Waits.h"
#include "engine/Tasks/WhenAll.h"
#include "game/CoreUtilities/DebugManager.h"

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
      _granter(std::move(granter)) {}

IAPService::~IAPService() { Dispose(); }

void IAPService::Dispose() {
    *_alive = false;
    _cancellationTokenSource.Cancel();
}

Engine::Tasks::Task<void> IAPService::InitializeAsync() {
    auto alive = _alive;
    if (_dataService) _granted = _dataService->ReadData<std::vector<std::string>>(GRANTED_KEY, {});

    auto request = _configService->GetConfig<Configs::IShopContent>(0);
    auto shop = co_await std::move(request);
    if (!*alive) co_return;
    _shop = std::move(shop);

    Store::CatalogueBuilder builder;
    if (_shop) {
        for (const auto& section : _shop->ShopSections()) {
            for (const auto& item : section->ShopItems()) {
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
    co_await std::move(first);
    if (!*alive) co_return;
    waits.Cancel();

    _store->InitializePurchasing(weak_from_this(), builder);
}

Engine::Tasks::Task<void> IAPService::GamingServicesInitAwaiter() {
    auto store = _store;
    auto ready = Engine::Tasks::WaitUntil(
        [store] { return store->GetServicesState() == Store::ServicesState::Initialized; },
        _cancellationTokenSource.Token());
    co_await std::move(ready);
}

void IAPService::PurchaseItem(const std::string& productId) {
    if (_controller) {
        _controller->InitiatePurchase(productId);
        return;
    }
    const auto why = _state == StoreState::Failed ? "the store failed to start (" + _failure + ")"
                                                  : std::string("the store is not ready yet");
    const StoreProduct product{{productId, Engine::Sdk::ProductType::Consumable}, {}, {}};
    // Answered like the store answers: later, through the event.
    Engine::Loop::FrameLoop::Main().ScheduleNextFrame([this, alive = _alive, product, why] {
        if (*alive) OnPurchaseFailed(product, {product.Definition.Id, PurchaseFailureReason::PurchasingUnavailable, why});
    });
}

void IAPService::OnInitialized(std::shared_ptr<Store::IStoreController> controller,
                               std::shared_ptr<Store::IExtensionProvider> extensions) {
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
    const auto known = std::find_if(_unfinished.begin(), _unfinished.end(), [&](const Unfinished& u) {
        return u.product.TransactionId == product.TransactionId;
    });
    if (known == _unfinished.end()) _unfinished.push_back({product, false});

    _purchaseCompleted.Raise(product);

    const auto it = std::find_if(_unfinished.begin(), _unfinished.end(), [&](const Unfinished& u) {
        return u.product.TransactionId == product.TransactionId;
    });
    if (it != _unfinished.end() && !it->claimed && _granting && Grant(product)) {
        Finish(product, false);
        return Store::ProcessingResult::Complete;
    }
    // Finished once granted and saved; until then the store keeps it, also across restarts.
    return Store::ProcessingResult::Pending;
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
    if (it == _unfinished.end()) {
        DebugManager::WriteError("[IAPService] " + product.TransactionId + " is not waiting for a grant");
        return;
    }
    Finish(it->product, true);
}

void IAPService::StartGranting() {
    _granting = true;
    std::vector<StoreProduct> waiting;
    for (const auto& u : _unfinished) {
        if (!u.claimed) waiting.push_back(u.product);
    }
    for (const auto& product : waiting) {
        if (Grant(product)) Finish(product, true);
    }
}

const Configs::IShopItem* IAPService::FindItem(const std::string& productId) const {
    if (!_shop) return nullptr;
    for (const auto& section : _shop->ShopSections()) {
        for (const auto& item : section->ShopItems()) {
            if (item->ProductId() == productId) return item.get();
        }
    }
    return nullptr;
}

bool IAPService::Grant(const StoreProduct& product) {
    const auto* item = FindItem(product.Definition.Id);
    if (item == nullptr || !_granter) {
        DebugManager::WriteError("[IAPService] no shop item sells " + product.Definition.Id + "; " +
                                 product.TransactionId + " stays unfinished");
        return false;
    }
    return _granter->Grant(*item, product);
}

void IAPService::Finish(StoreProduct product, bool confirmToStore) {  // a copy: the entry goes below
    // The profile first: a kill between the two writes may grant again, never lose the purchase.
    if (_userService) _userService->FlushUserData();
    _granted.push_back(product.TransactionId);
    if (_granted.size() > MAX_GRANTED_KEPT) _granted.erase(_granted.begin());
    if (_dataService) {
        const auto result = _dataService->WriteData(GRANTED_KEY, _granted);
        if (!result) DebugManager::WriteError("[IAPService] the granted purchases could not be saved: " + result.Error);
    }
    _unfinished.erase(std::remove_if(_unfinished.begin(), _unfinished.end(),
                                     [&](const Unfinished& u) { return u.product.TransactionId == product.TransactionId; }),
                      _unfinished.end());
    if (confirmToStore && _controller) _controller->ConfirmPendingPurchase(product);
}

bool IAPService::IsGranted(const std::string& transactionId) const {
    return !transactionId.empty() && std::find(_granted.begin(), _granted.end(), transactionId) != _granted.end();
}

}  // namespace QuorvexGames::Ramfold::Services::Purchases
