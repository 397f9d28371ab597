#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Sdk/Store/IStore.h"
#include "engine/Tasks/Cancellation.h"

namespace Engine::Sdk::Store {

// The player's answer to the store's own payment confirmation.
enum class PurchaseOutcome { Approve, Decline, Cancel, Hang };

struct PurchaseRequest {
    std::string TransactionId;
    ProductDefinition Product;
};

enum class TransactionState { AwaitingConfirmation, Purchased, Finished, Failed, Cancelled };
std::string_view ToString(TransactionState state);

struct TransactionRecord {
    std::string Id;
    std::string ProductId;
    TransactionState State = TransactionState::AwaitingConfirmation;
    std::int64_t TimeMs = 0;  // Unix time of the last change
    std::string Failure;      // reason name when failed or cancelled
    // Absent in records written before the kind was kept.
    std::optional<ProductType> Type;
};

// The store on this machine, needing no network. It keeps its own record of transactions in
// <folder>/<environment>/transactions.json (written atomically on every change): a purchase
// is AwaitingConfirmation while the player confirms it, Purchased once paid, and Finished when
// the game has confirmed it; Purchased ones are handed to the listener again at the next start.
// A purchase the player never confirmed (the game was killed meanwhile) counts as cancelled.
// The record keeps every unfinished purchase and every owned product (a finished one that is
// not consumable), and of the rest only the latest HISTORY_KEPT; so it stays small however many
// purchases are made.
// Callbacks run on the frame loop, never inside the call that caused them.
class EmbeddedStore final : public IStore, public std::enable_shared_from_this<EmbeddedStore> {
public:
    // The default confirmation: the player approves after this long.
    static constexpr int CONFIRMATION_DELAY_MS = 1500;
    // Finished, failed and cancelled purchases kept besides those that must stay.
    static constexpr std::size_t HISTORY_KEPT = 100;

    using ConfirmationHandler =
        std::function<void(const PurchaseRequest& request, std::function<void(PurchaseOutcome)> answer)>;
    enum class ServicesBehaviour { Start, Fail, Hang };

    // `folder`: the store's own folder, as a rule <data folder>/Store.
    static std::shared_ptr<EmbeddedStore> Create(std::filesystem::path folder);
    ~EmbeddedStore() override;

    Tasks::Task<void> InitializeServices(const std::string& environmentName) override;
    ServicesState GetServicesState() const override { return _servicesState; }
    void InitializePurchasing(std::weak_ptr<IStoreListener> listener, const CatalogueBuilder& builder) override;

    // The payment confirmation; the on-screen dialog plugs in here. Empty: the default one.
    void SetConfirmationHandler(ConfirmationHandler handler);
    // Test and development hooks: the next purchases take these outcomes, in order, instead
    // of asking the confirmation handler.
    void ScriptOutcome(PurchaseOutcome outcome);
    void ClearScriptedOutcomes();
    void SetServicesBehaviour(ServicesBehaviour behaviour) { _servicesBehaviour = behaviour; }
    // The next purchasing start fails with this reason.
    void FailNextInitialization(InitializationFailureReason reason, std::string message);

    bool IsPurchasingInitialized() const { return _initialized; }
    const std::string& EnvironmentName() const { return _environment; }
    std::filesystem::path RecordPath() const;
    std::vector<TransactionRecord> Transactions() const { return _transactions; }
    const std::vector<ProductDefinition>& RegisteredProducts() const { return _products; }

private:
    class Controller;
    explicit EmbeddedStore(std::filesystem::path folder);

    void LoadRecord();
    void SaveRecord();
    // Drops the oldest history past HISTORY_KEPT.
    void TrimRecord();
    bool MustKeep(const TransactionRecord& record) const;
    TransactionRecord* Find(const std::string& transactionId);
    const ProductDefinition* FindProduct(const std::string& productId) const;
    void InitiatePurchase(const std::string& productId);
    void ConfirmPendingPurchase(const Product& product);
    void Answer(const std::string& transactionId, PurchaseOutcome outcome);
    void Deliver(const std::string& transactionId);
    void Fail(const ProductDefinition& product, const std::string& transactionId, PurchaseFailureReason reason,
              std::string message);
    void Later(std::function<void(EmbeddedStore&)> work);
    void SetState(TransactionRecord& record, TransactionState state, std::string failure = {});
    std::string NewTransactionId();

    std::filesystem::path _folder;
    std::string _environment = "Prod";
    ServicesState _servicesState = ServicesState::Uninitialized;
    ServicesBehaviour _servicesBehaviour = ServicesBehaviour::Start;
    std::optional<std::pair<InitializationFailureReason, std::string>> _failNextInit;
    bool _initialized = false;
    std::weak_ptr<IStoreListener> _listener;
    std::vector<ProductDefinition> _products;
    std::vector<TransactionRecord> _transactions;
    std::uint64_t _sequence = 0;
    ConfirmationHandler _confirmationHandler;
    std::deque<PurchaseOutcome> _scripted;
    Tasks::CancellationTokenSource _cancellationTokenSource;
};

}  // namespace Engine::Sdk::Store
