/*
 * Gives the failure reasons of the store their text form, spelled like the enumerators, and
 * gathers the products to register in the order they are added.
 */
#include "engine/Sdk/Store/StoreTypes.h"

#include <utility>

namespace Engine::Sdk::Store {

std::string_view ToString(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable: return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown: return "AppNotKnown";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer. The
    // switch has no default, so a compiler can warn about an enumerator without a case.
    return "PurchasingUnavailable";
}

std::string_view ToString(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable: return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending: return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable: return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid: return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled: return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined: return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction: return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown: return "Unknown";
    }
    return "Unknown";
}

CatalogueBuilder& CatalogueBuilder::AddProduct(std::string id, ProductType type) {
    // An id added twice stays as two entries; nothing is merged here.
    _products.push_back({std::move(id), type});
    return *this;
}

}  // namespace Engine::Sdk::Store
