#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/DI/Hooks.h"
#include "engine/Sdk/Store/IStore.h"
#include "engine/Tasks/Cancellation.h"
#include "game/Services/Configs/IConfigService.h"
#include "game/Services/Configs/Interfaces/IShopContent.h"
#include "game/Services/DeviceData/IDataService.h"
#include "game/Services/Purchases/IIAPService.h"
#include "game/Services/Purchases/IPurchaseGranter.h"
#include "game/Services/Purchases/UngrantedPurchase.h"
#include "game/Services/User/IUserService.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

// Registers the shop's money products with the store, starts purchases and turns the store's
// answers into events. Every paid purchase is answered "pending" to the store and finished only
// once its rewards are applied and the player's record holding them has reached the disk; the
// transaction ids already granted are kept in the device store, so a purchase the store hands
// over again is never granted twice. A purchase of a product the shop no longer sells is
// finished without a grant, and why is kept in the device store.
class IAPService final : public IIAPService,
                         public Engine::Sdk::Store::IStoreListener,
                         public Engine::DI::IDisposable,
                         public std::enable_shared_from_this<IAPService> {
public:
    static constexpr int GAMING_SERVICES_WAIT_MS = 5000;
    // Device-store key of the granted transaction ids.
    static constexpr const char* GRANTED_KEY = "IAPGrantedTransactions";
    static constexpr std::size_t MAX_GRANTED_KEPT = 500;
    // Device-store key of the purchases finished without a grant.
    static constexpr const char* UNGRANTED_KEY = "IAPUngrantedPurchases";
    static constexpr std::size_t MAX_UNGRANTED_KEPT = 100;

    IAPService(std::shared_ptr<Configs::IConfigService> configService,
               std::shared_ptr<Engine::Sdk::Store::IStore> store, std::shared_ptr<User::IUserService> userService,
               std::shared_ptr<DeviceData::IDataService> dataService, std::shared_ptr<IPurchaseGranter> granter);
    ~IAPService() override;
    IAPService(const IAPService&) = delete;
    IAPService& operator=(const IAPService&) = delete;

    Engine::Tasks::Task<void> InitializeAsync() override;
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "IAPService"; }

    Engine::Reactive::Event<const StoreProduct&>& PurchaseCompleted() override { return _purchaseCompleted; }
    Engine::Reactive::Event<const StoreProduct&, PurchaseFailureReason>& PurchaseFailed() override {
        return _purchaseFailed;
    }
    void PurchaseItem(const std::string& productId) override;
    bool ClaimPurchase(const StoreProduct& product) override;
    void PurchaseGranted(const StoreProduct& product) override;
    void StartGranting() override;
    Engine::Reactive::Event<int>& ShopItemGranted() override { return _shopItemGranted; }
    StoreState State() const override { return _state; }

    // The store's callbacks.
    void OnInitialized(std::shared_ptr<Engine::Sdk::Store::IStoreController> controller,
                       std::shared_ptr<Engine::Sdk::Store::IExtensionProvider> extensions) override;
    void OnInitializeFailed(Engine::Sdk::Store::InitializationFailureReason reason) override;
    void OnInitializeFailed(Engine::Sdk::Store::InitializationFailureReason reason,
                            const std::string& message) override;
    Engine::Sdk::Store::ProcessingResult ProcessPurchase(const StoreProduct& product) override;
    void OnPurchaseFailed(const StoreProduct& product, PurchaseFailureReason reason) override;
    void OnPurchaseFailed(const StoreProduct& product,
                          const Engine::Sdk::Store::PurchaseFailureDescription& description) override;

    void Dispose() override;

    // Purchases whose rewards are applied but not yet saved.
    std::size_t AwaitingSave() const { return _awaitingSave.size(); }

private:
    struct Unfinished {
        StoreProduct product;
        bool claimed = false;
    };
    enum class GrantOutcome { Granted, Ungrantable, NotNow };

    Engine::Tasks::Task<void> GamingServicesInitAwaiter();
    const Configs::IShopItem* FindItem(const std::string& productId) const;
    // Grants an unclaimed purchase and finishes it once saved, or finishes it ungranted.
    void GrantAndFinish(StoreProduct product);
    GrantOutcome Grant(const StoreProduct& product, int& itemId);
    // The purchase's rewards are applied: saves the record; the store finishes it once that worked.
    void SaveThenFinish(StoreProduct product);
    // The record reached the disk: every purchase waiting for that is finished.
    void OnRecordSaved();
    void FinishUngranted(StoreProduct product, const std::string& why);
    void FinishInStore(const StoreProduct& product);
    void Forget(const std::string& transactionId);
    bool IsGranted(const std::string& transactionId) const;
    bool IsAwaitingSave(const std::string& transactionId) const;

    std::shared_ptr<Configs::IConfigService> _configService;
    std::shared_ptr<Engine::Sdk::Store::IStore> _store;
    std::shared_ptr<User::IUserService> _userService;
    std::shared_ptr<DeviceData::IDataService> _dataService;
    std::shared_ptr<IPurchaseGranter> _granter;
    std::shared_ptr<Configs::IShopContent> _shop;
    std::shared_ptr<Engine::Sdk::Store::IStoreController> _controller;
    std::shared_ptr<Engine::Sdk::Store::IExtensionProvider> _extensions;
    Engine::Tasks::CancellationTokenSource _cancellationTokenSource;
    Engine::Reactive::Event<const StoreProduct&> _purchaseCompleted;
    Engine::Reactive::Event<const StoreProduct&, PurchaseFailureReason> _purchaseFailed;
    Engine::Reactive::Event<int> _shopItemGranted;
    StoreState _state = StoreState::Starting;
    std::string _failure;
    bool _granting = false;
    // By transaction id, in arrival order.
    std::vector<Unfinished> _unfinished;
    std::vector<StoreProduct> _awaitingSave;
    std::vector<std::string> _granted;
    std::vector<UngrantedPurchase> _ungranted;
    // The purchase the store is handing over right now: finished by answering "complete".
    std::string _processing;
    bool _finishedWhileProcessing = false;
    Engine::Reactive::Event<>::Subscription _recordSaved;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
