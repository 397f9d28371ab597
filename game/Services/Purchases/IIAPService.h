#pragma once

#include <string>

#include "engine/Reactive/Event.h"
#include "engine/Sdk/Store/StoreTypes.h"
#include "game/Services/IInitialize.h"

namespace QuorvexGames::Ramfold::Services::Purchases {

using StoreProduct = Engine::Sdk::Store::Product;
using PurchaseFailureReason = Engine::Sdk::Store::PurchaseFailureReason;

enum class StoreState { Starting, Ready, Failed };

// Store purchases by product id. A paid purchase stays unfinished in the store until the game
// has granted and saved it: a screen that grants it itself claims it in its PurchaseCompleted
// handler and reports the grant; a purchase nobody claims is granted by the service (once
// granting has started), and one left unfinished (a kill, a save that failed) is granted at the
// next start, once. One whose product the shop no longer sells is finished without a grant.
// Main thread only.
class IIAPService : public IInitialize {
public:
    ~IIAPService() override = default;

    virtual Engine::Reactive::Event<const StoreProduct&>& PurchaseCompleted() = 0;
    virtual Engine::Reactive::Event<const StoreProduct&, PurchaseFailureReason>& PurchaseFailed() = 0;
    // The answer comes through the two events, never from inside the call; before the store
    // is ready, or after its start failed, PurchaseFailed with PurchasingUnavailable.
    virtual void PurchaseItem(const std::string& productId) = 0;

    // From a PurchaseCompleted handler: the caller grants this purchase itself. False when it
    // is not waiting for a grant or somebody claimed it already.
    virtual bool ClaimPurchase(const StoreProduct& product) = 0;
    // The claimer has applied the purchase's rewards: saved, then finished in the store.
    virtual void PurchaseGranted(const StoreProduct& product) = 0;
    // The rewards can be applied from now on (the reward service has started): purchases
    // nobody claims, and those left from an earlier run, are granted by the service.
    virtual void StartGranting() = 0;
    // A purchase nobody claimed was granted by the service, for the shop item of this id: its
    // limits are counted down already.
    virtual Engine::Reactive::Event<int>& ShopItemGranted() = 0;

    virtual StoreState State() const = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Purchases
