#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Sdk/ProductType.h"

namespace Engine::Sdk::Store {

// The store's core services, which purchasing relies on.
enum class ServicesState { Uninitialized, Initializing, Initialized };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
std::string_view ToString(InitializationFailureReason reason);

enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown,
};
std::string_view ToString(PurchaseFailureReason reason);

struct ProductDefinition {
    std::string Id;
    ProductType Type = ProductType::Consumable;
};

// A product as a purchase result carries it.
struct Product {
    ProductDefinition Definition;
    std::string TransactionId;
    // Apple stores only; empty here.
    std::string AppleOriginalTransactionId;
};

struct PurchaseFailureDescription {
    std::string ProductId;
    PurchaseFailureReason Reason = PurchaseFailureReason::Unknown;
    std::string Message;
};

// The listener's answer to a completed purchase: Pending keeps the transaction unfinished
// (also across restarts) until ConfirmPendingPurchase.
enum class ProcessingResult { Complete, Pending };

// The products to register with the store.
class CatalogueBuilder {
public:
    CatalogueBuilder& AddProduct(std::string id, ProductType type);
    const std::vector<ProductDefinition>& Products() const { return _products; }

private:
    std::vector<ProductDefinition> _products;
};

// Handed to the listener once purchasing has started.
class IStoreController {
public:
    virtual ~IStoreController() = default;
    virtual std::vector<ProductDefinition> Products() const = 0;
    // The outcome arrives through the listener.
    virtual void InitiatePurchase(const std::string& productId) = 0;
    virtual void ConfirmPendingPurchase(const Product& product) = 0;
};

// Platform extras; nothing on this platform.
class IExtensionProvider {
public:
    virtual ~IExtensionProvider() = default;
};

// What the store calls back, always later and on the main thread.
class IStoreListener {
public:
    virtual ~IStoreListener() = default;
    virtual void OnInitialized(std::shared_ptr<IStoreController> controller,
                               std::shared_ptr<IExtensionProvider> extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual ProcessingResult ProcessPurchase(const Product& product) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnPurchaseFailed(const Product& product, const PurchaseFailureDescription& description) = 0;
};

}  // namespace Engine::Sdk::Store
