/*
 * Plays an in-app store inside the process, keeping each purchase as a transaction in a JSON file
 * per environment. InitializePurchasing takes the catalogue, loads that file and reports to the
 * listener on the next frame, after which purchases are accepted. InitiatePurchase stores a
 * transaction and obtains an outcome from the script, the confirmation handler or a timer; Answer
 * applies it, and Deliver hands an approved purchase to the listener. The purchase ends when the
 * listener returns Complete or confirms it later, and until then it is delivered again at the next
 * start. Saving may trim the transaction list, so pointers into it must not be used after a save.
 */
#include "engine/Sdk/Store/EmbeddedStore.h"

#include <algorithm>
#include <chrono>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Storage/Storage.h"
#include "engine/Tasks/Waits.h"

namespace Engine::Sdk::Store {
namespace {

constexpr const char* TAG = "[EmbeddedStore] ";

// Wall-clock time, which can be set back, so NewTransactionId does not rely on it alone for
// uniqueness.
std::int64_t NowUnixMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// Used in both directions, by ToString and ParseState, and written to the file. Renaming a state
// makes existing records unreadable, and LoadRecord would set them aside as damaged.
constexpr std::pair<TransactionState, std::string_view> STATE_NAMES[] = {
    {TransactionState::AwaitingConfirmation, "AwaitingConfirmation"},
    {TransactionState::Purchased, "Purchased"},
    {TransactionState::Finished, "Finished"},
    {TransactionState::Failed, "Failed"},
    {TransactionState::Cancelled, "Cancelled"},
};

// The match is exact, including case. An unknown name gives no type rather than an error, which
// MustKeep treats as a reason to keep the record.
std::optional<ProductType> ParseType(const std::string& text) {
    for (const auto& [name, type] : ProductTypeNames) {
        if (name == text) return type;
    }
    return std::nullopt;
}

std::string_view TypeName(ProductType type) {
    for (const auto& [name, t] : ProductTypeNames) {
        if (t == type) return name;
    }
    return "Consumable";
}

TransactionState ParseState(const std::string& text) {
    for (const auto& [state, name] : STATE_NAMES) {
        if (name == text) return state;
    }
    // Throws where ParseType does not, because a transaction in an unknown state cannot be placed
    // in the purchase flow. LoadRecord then rejects the whole file.
    throw std::invalid_argument("unknown transaction state '" + text + "'");
}

}  // namespace

std::string_view ToString(TransactionState state) {
    for (const auto& [s, name] : STATE_NAMES) {
        if (s == state) return name;
    }
    return "Failed";
}

// What the listener holds; it lets go of the store when the store goes.
class EmbeddedStore::Controller final : public IStoreController {
public:
    // The weak pointer lets a listener keep its controller for as long as it likes without keeping
    // the store alive. Once the store is gone, Products is empty and the other calls do nothing.
    explicit Controller(std::weak_ptr<EmbeddedStore> store) : _store(std::move(store)) {}
    std::vector<ProductDefinition> Products() const override {
        const auto store = _store.lock();
        // Returns a copy, which stays usable after the store has gone.
        return store ? store->_products : std::vector<ProductDefinition>{};
    }
    void InitiatePurchase(const std::string& productId) override {
        if (const auto store = _store.lock()) store->InitiatePurchase(productId);
    }
    void ConfirmPendingPurchase(const Product& product) override {
        if (const auto store = _store.lock()) store->ConfirmPendingPurchase(product);
    }

private:
    std::weak_ptr<EmbeddedStore> _store;
};

std::shared_ptr<EmbeddedStore> EmbeddedStore::Create(std::filesystem::path folder) {
    // A shared_ptr owner is required: without one weak_from_this is empty, and the work given to
    // Later would be dropped silently.
    return std::shared_ptr<EmbeddedStore>(new EmbeddedStore(std::move(folder)));
}

EmbeddedStore::EmbeddedStore(std::filesystem::path folder) : _folder(std::move(folder)) {}

// Signals the token that InitializeServices waits on, since nothing else ends the wait of the Hang
// behaviour.
EmbeddedStore::~EmbeddedStore() { _cancellationTokenSource.Cancel(); }

Tasks::Task<void> EmbeddedStore::InitializeServices(const std::string& environmentName) {
    // The environment is part of the record's path, so it has to be settled before
    // InitializePurchasing loads the record. An empty name keeps the current one.
    if (!environmentName.empty()) _environment = environmentName;
    _servicesState = ServicesState::Initializing;
    // The behaviour, the token and the weak pointer are copied into the coroutine's frame, because
    // the store may be destroyed while the coroutine is suspended.
    const auto behaviour = _servicesBehaviour;
    const auto token = _cancellationTokenSource.Token();
    std::weak_ptr<EmbeddedStore> weak = weak_from_this();
    if (behaviour == ServicesBehaviour::Hang) {
        // The condition stays false, so only the token can end this wait, and the state remains
        // Initializing.
        auto never = Tasks::WaitUntil([] { return false; }, token);
        co_await std::move(never);
        co_return;
    }
    auto frame = Tasks::NextFrame(token);
    co_await std::move(frame);
    // The members may be touched again only after this succeeds, and holding self keeps the store
    // alive for the rest of the body.
    const auto self = weak.lock();
    if (!self) co_return;
    if (behaviour == ServicesBehaviour::Fail) {
        // Set back before throwing, so that whoever catches the error does not find the services
        // still marked as starting.
        _servicesState = ServicesState::Uninitialized;
        throw std::runtime_error("the store's core services could not start");
    }
    _servicesState = ServicesState::Initialized;
}

void EmbeddedStore::InitializePurchasing(std::weak_ptr<IStoreListener> listener, const CatalogueBuilder& builder) {
    // The flag is set on the next frame, when the listener is told, not during this call. Until
    // then InitiatePurchase answers with PurchasingUnavailable.
    if (_initialized) {
        Log::Error(std::string(TAG) + "purchasing was started twice; the second start is ignored");
        return;
    }
    _listener = std::move(listener);
    _products.clear();
    for (const auto& product : builder.Products()) {
        if (product.Id.empty()) {
            Log::Error(std::string(TAG) + "a product without an id is not registered");
            continue;
        }
        // Of two products with the same id, the first one added is kept.
        if (FindProduct(product.Id) == nullptr) _products.push_back(product);
    }
    // Comes after the products are in place: loading may save, saving trims, and MustKeep looks up
    // the product for a record that has no type of its own.
    LoadRecord();
    Later([](EmbeddedStore& store) {
        // If the listener has gone, the store stays uninitialised and a later start is still
        // accepted.
        const auto listener = store._listener.lock();
        if (!listener) return;
        if (store._failNextInit) {
            // Takes the failure out as it is read, so it applies to one start. The store is not
            // marked as initialised, and the game can try again.
            const auto [reason, message] = *std::exchange(store._failNextInit, std::nullopt);
            listener->OnInitializeFailed(reason, message);
            return;
        }
        if (store._products.empty()) {
            listener->OnInitializeFailed(InitializationFailureReason::NoProductsAvailable, "no products registered");
            return;
        }
        // Set before the listener is called, so that it can start a purchase from within
        // OnInitialized.
        store._initialized = true;
        listener->OnInitialized(std::make_shared<Controller>(store.weak_from_this()),
                                std::make_shared<IExtensionProvider>());
        // Paid for in an earlier run but never confirmed by the game.
        std::vector<std::string> unfinished;
        // The ids are gathered first because Deliver runs the listener and may save; both can add
        // or remove records, which would break a loop over the list itself.
        for (const auto& record : store._transactions) {
            if (record.State == TransactionState::Purchased) unfinished.push_back(record.Id);
        }
        // Deliver looks each id up again and skips one that the listener has finished in the
        // meantime.
        for (const auto& id : unfinished) store.Deliver(id);
    });
}

// Asked when no scripted outcome is waiting. Without a handler, a purchase is approved after a
// short delay.
void EmbeddedStore::SetConfirmationHandler(ConfirmationHandler handler) { _confirmationHandler = std::move(handler); }
// Outcomes are used in the order they were added, one for each purchase that gets as far as being
// recorded; refused requests use none.
void EmbeddedStore::ScriptOutcome(PurchaseOutcome outcome) { _scripted.push_back(outcome); }
void EmbeddedStore::ClearScriptedOutcomes() { _scripted.clear(); }

void EmbeddedStore::FailNextInitialization(InitializationFailureReason reason, std::string message) {
    _failNextInit.emplace(reason, std::move(message));
}

// Every environment has its own folder, so purchases made in one are not seen in another.
std::filesystem::path EmbeddedStore::RecordPath() const { return _folder / _environment / "transactions.json"; }

void EmbeddedStore::LoadRecord() {
    _transactions.clear();
    const auto path = RecordPath();
    std::string error;
    const auto text = Storage::ReadTextFile(path, &error);
    if (!text) {
        // No text and no error message is taken as there being no record yet, and is not logged.
        if (!error.empty()) Log::Error(std::string(TAG) + "cannot read " + path.string() + ": " + error);
        return;
    }
    try {
        const auto doc = nlohmann::json::parse(*text);
        // The file is taken whole or not at all: one bad entry throws, and the handler below
        // discards those read before it. Only the time, the failure and the type may be missing.
        for (const auto& entry : doc.at("transactions")) {
            TransactionRecord record;
            record.Id = entry.at("id").get<std::string>();
            record.ProductId = entry.at("productId").get<std::string>();
            record.State = ParseState(entry.at("state").get<std::string>());
            record.TimeMs = entry.value("timeMs", std::int64_t{0});
            record.Failure = entry.value("failure", std::string());
            // An unknown kind reads as unknown: such a purchase is kept like an owned one.
            if (const auto type = entry.find("type"); type != entry.end() && type->is_string()) {
                record.Type = ParseType(type->get<std::string>());
            }
            // Later steps find a transaction by its id and its product by the product id, so
            // neither may be empty.
            if (record.Id.empty() || record.ProductId.empty()) throw std::invalid_argument("a transaction without ids");
            _transactions.push_back(std::move(record));
        }
    } catch (const std::exception& e) {
        _transactions.clear();
        std::string moveError;
        // The damaged file has to be moved before the next save, which would write over it at the
        // same path.
        const auto aside = Storage::MoveAside(path, "corrupt", &moveError);
        Log::Error(std::string(TAG) + path.string() + " is damaged (" + e.what() + "); " +
                   (aside ? "kept as " + aside->string() : "could not be kept aside: " + moveError) +
                   "; starting with no transactions");
        return;
    }
    // The player never confirmed these: nothing was paid.
    bool changed = false;
    // The callback that could have answered these ended with the earlier run. Left as they are,
    // they would make InitiatePurchase refuse the product as still pending from then on.
    for (auto& record : _transactions) {
        if (record.State == TransactionState::AwaitingConfirmation) {
            record.State = TransactionState::Cancelled;
            record.Failure = std::string(ToString(PurchaseFailureReason::UserCancelled));
            record.TimeMs = NowUnixMs();
            changed = true;
        }
    }
    if (changed) SaveRecord();
}

// Decides what trimming may forget. A finished NonConsumable or Subscription is kept because it is
// the proof of ownership that InitiatePurchase checks, while finished consumables and failed or
// cancelled purchases are mere history.
bool EmbeddedStore::MustKeep(const TransactionRecord& record) const {
    if (record.State == TransactionState::AwaitingConfirmation || record.State == TransactionState::Purchased) {
        return true;
    }
    if (record.State != TransactionState::Finished) return false;
    // The type stored with the purchase comes first, so the answer does not depend on the product
    // still being in the catalogue. The catalogue serves records without a type.
    std::optional<ProductType> type = record.Type;
    if (!type) {
        if (const auto* product = FindProduct(record.ProductId)) type = product->Type;
    }
    // Owned, or of a kind nobody knows any more: forgetting it could sell it twice.
    return !type || *type != ProductType::Consumable;
}

void EmbeddedStore::TrimRecord() {
    std::size_t history = 0;
    for (const auto& r : _transactions) history += MustKeep(r) ? 0 : 1;
    // Returning here also protects the subtraction below, which is unsigned and would wrap round
    // to a huge number.
    if (history <= HISTORY_KEPT) return;
    std::size_t drop = history - HISTORY_KEPT;
    // Oldest first: the list is in the order the purchases were made.
    std::erase_if(_transactions, [&](const TransactionRecord& r) {
        // With the history two above the limit, drop starts at 2: the first two records that need
        // not be kept go, and the rest stay. The counter is captured by reference, so it holds
        // even if the algorithm copies this function.
        if (drop == 0 || MustKeep(r)) return false;
        --drop;
        return true;
    });
}

void EmbeddedStore::SaveRecord() {
    // May erase records and shift those behind them, so a pointer or reference into the list must
    // not be used after this.
    TrimRecord();
    nlohmann::json list = nlohmann::json::array();
    for (const auto& r : _transactions) {
        nlohmann::json entry = {{"id", r.Id},
                                {"productId", r.ProductId},
                                {"state", ToString(r.State)},
                                {"timeMs", r.TimeMs},
                                {"failure", r.Failure}};
        // An unknown type is left out rather than guessed, and so it is still unknown when read
        // back.
        if (r.Type) entry["type"] = TypeName(*r.Type);
        list.push_back(std::move(entry));
    }
    const nlohmann::json doc = {{"environment", _environment}, {"transactions", std::move(list)}};
    const auto path = RecordPath();
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    // Invalid UTF-8 in an id or message is replaced while writing; by default the library would
    // throw, and the record would not be saved. A failed write is logged, and the store goes on
    // with what it has in memory.
    const auto result = Storage::WriteFileAtomic(
        path, doc.dump(2, ' ', false, nlohmann::json::error_handler_t::replace));
    if (!result) Log::Error(std::string(TAG) + "cannot write " + path.string() + ": " + result.error);
}

// The pointer holds until a transaction is added or the record is saved.
TransactionRecord* EmbeddedStore::Find(const std::string& transactionId) {
    const auto it = std::find_if(_transactions.begin(), _transactions.end(),
                                 [&](const TransactionRecord& r) { return r.Id == transactionId; });
    return it == _transactions.end() ? nullptr : &*it;
}

const ProductDefinition* EmbeddedStore::FindProduct(const std::string& productId) const {
    const auto it = std::find_if(_products.begin(), _products.end(),
                                 [&](const ProductDefinition& p) { return p.Id == productId; });
    return it == _products.end() ? nullptr : &*it;
}

std::string EmbeddedStore::NewTransactionId() {
    std::string id;
    do {
        // In environment test, at 1700000000000 ms and with the counter reaching 4, the id is
        // test-1700000000000-4. The counter is not stored, so after a restart an id could match a
        // loaded one if the clock was set back; the loop then takes the next number.
        id = _environment + "-" + std::to_string(NowUnixMs()) + "-" + std::to_string(++_sequence);
    } while (Find(id) != nullptr);
    return id;
}

// Every call replaces the failure text as well as the state. The save at the end may remove this
// very record, for example when it has just failed, so callers copy what they still need
// beforehand.
void EmbeddedStore::SetState(TransactionRecord& record, TransactionState state, std::string failure) {
    record.State = state;
    record.Failure = std::move(failure);
    record.TimeMs = NowUnixMs();
    SaveRecord();
}

void EmbeddedStore::Later(std::function<void(EmbeddedStore&)> work) {
    std::weak_ptr<EmbeddedStore> weak = weak_from_this();
    // Puts the work on the next frame of the main loop, so that listeners are not called from
    // inside the request that caused the call. Work for a store that has gone by then is dropped.
    Loop::FrameLoop::Main().ScheduleNextFrame([weak, work = std::move(work)] {
        if (const auto self = weak.lock()) work(*self);
    });
}

void EmbeddedStore::Fail(const ProductDefinition& product, const std::string& transactionId,
                         PurchaseFailureReason reason, std::string message) {
    // Everything is captured by value, as the caller's objects may be gone a frame later. This
    // only tells the listener; changing the record is up to the caller. An empty transaction id
    // means that the request was refused before a transaction existed.
    Later([product, transactionId, reason, message = std::move(message)](EmbeddedStore& store) {
        if (const auto listener = store._listener.lock()) {
            listener->OnPurchaseFailed(Product{product, transactionId, {}},
                                       PurchaseFailureDescription{product.Id, reason, message});
        }
    });
}

void EmbeddedStore::InitiatePurchase(const std::string& productId) {
    const auto* known = FindProduct(productId);
    if (!_initialized || known == nullptr) {
        // A product needs a type even when the store does not know it; Consumable merely fills the
        // field for the failure report.
        const ProductDefinition unknown{productId, ProductType::Consumable};
        if (!_initialized) {
            Fail(unknown, {}, PurchaseFailureReason::PurchasingUnavailable, "purchasing has not started");
        } else {
            Fail(unknown, {}, PurchaseFailureReason::ProductUnavailable, "the store does not sell " + productId);
        }
        return;
    }
    const ProductDefinition product = *known;
    // An open purchase blocks the product whatever its type, and a finished one blocks it unless
    // it is a consumable. So a finished Consumable can be bought again, a finished Subscription
    // cannot, and failed or cancelled attempts do not count.
    for (const auto& record : _transactions) {
        if (record.ProductId != productId) continue;
        if (record.State == TransactionState::AwaitingConfirmation || record.State == TransactionState::Purchased) {
            Fail(product, {}, PurchaseFailureReason::ExistingPurchasePending,
                 "a purchase of this product is not finished yet");
            return;
        }
        if (record.State == TransactionState::Finished && product.Type != ProductType::Consumable) {
            Fail(product, {}, PurchaseFailureReason::DuplicateTransaction, "the product is already owned");
            return;
        }
    }
    TransactionRecord record;
    record.Id = NewTransactionId();
    record.ProductId = productId;
    record.Type = product.Type;
    record.TimeMs = NowUnixMs();
    // Taken before the record is moved into the list. The id is also what the callbacks carry,
    // since a pointer could become stale before the answer comes.
    const auto id = record.Id;
    _transactions.push_back(std::move(record));
    // Written before the player is asked. If the game ends before an answer, the next load finds
    // the purchase waiting and cancels it.
    SaveRecord();

    std::weak_ptr<EmbeddedStore> weak = weak_from_this();
    // May be called at once, much later or more than once. It passes through Later, so Answer does
    // not run inside the handler, and a second answer finds the transaction no longer waiting and
    // is ignored.
    auto answer = [weak, id](PurchaseOutcome outcome) {
        if (const auto self = weak.lock()) {
            self->Later([id, outcome](EmbeddedStore& store) { store.Answer(id, outcome); });
        }
    };
    // Scripted outcomes come before the handler, so a script works even when a real dialog is
    // installed.
    if (!_scripted.empty()) {
        const auto outcome = _scripted.front();
        _scripted.pop_front();
        answer(outcome);
        return;
    }
    const PurchaseRequest request{id, product};
    if (_confirmationHandler) {
        _confirmationHandler(request, std::move(answer));
        return;
    }
    // Headless stand-in for the store's own dialog: the player approves shortly.
    Loop::FrameLoop::Main().ScheduleAfter(CONFIRMATION_DELAY_MS / 1000.0, Loop::TimeBase::Unscaled,
                                          [answer] { answer(PurchaseOutcome::Approve); });
}

void EmbeddedStore::Answer(const std::string& transactionId, PurchaseOutcome outcome) {
    auto* record = Find(transactionId);
    // Turns away answers to transactions that are already settled or no longer on record.
    if (record == nullptr || record->State != TransactionState::AwaitingConfirmation) return;
    const auto* known = FindProduct(record->ProductId);
    // Copied while the record is still valid, because SetState may remove it. A product missing
    // from the catalogue is reported by its id alone, as a Consumable.
    const ProductDefinition product = known ? *known : ProductDefinition{record->ProductId, ProductType::Consumable};
    switch (outcome) {
        case PurchaseOutcome::Approve:
            // The payment is on disk before the listener hears of it. If the game stops in
            // between, the next start delivers the purchase again.
            SetState(*record, TransactionState::Purchased);
            Deliver(transactionId);
            break;
        case PurchaseOutcome::Decline:
            SetState(*record, TransactionState::Failed, std::string(ToString(PurchaseFailureReason::PaymentDeclined)));
            Fail(product, transactionId, PurchaseFailureReason::PaymentDeclined, "the payment was declined");
            break;
        case PurchaseOutcome::Cancel:
            SetState(*record, TransactionState::Cancelled, std::string(ToString(PurchaseFailureReason::UserCancelled)));
            Fail(product, transactionId, PurchaseFailureReason::UserCancelled, "the player cancelled the purchase");
            break;
        // The transaction stays open and nothing is reported, so further purchases of this product
        // are refused until another answer arrives or the next load cancels it.
        case PurchaseOutcome::Hang: break;
    }
}

void EmbeddedStore::Deliver(const std::string& transactionId) {
    const auto* record = Find(transactionId);
    if (record == nullptr || record->State != TransactionState::Purchased) return;
    const auto listener = _listener.lock();
    // Without a listener the transaction stays Purchased and waits for the next start.
    if (!listener) return;
    const auto* known = FindProduct(record->ProductId);
    // Built by value, because the listener may start or confirm a purchase during the call and
    // thereby move the records. The pointer to the record is not used after this.
    const Product product{known ? *known : ProductDefinition{record->ProductId, ProductType::Consumable},
                          transactionId, {}};
    const auto result = listener->ProcessPurchase(product);
    // The listener may have confirmed it meanwhile; look again.
    auto* after = Find(transactionId);
    // Any result other than Complete leaves the transaction Purchased until ConfirmPendingPurchase
    // is called. The state is checked again so that one confirmed during the call is not finished
    // and saved a second time.
    if (result == ProcessingResult::Complete && after != nullptr && after->State == TransactionState::Purchased) {
        SetState(*after, TransactionState::Finished);
    }
}

void EmbeddedStore::ConfirmPendingPurchase(const Product& product) {
    // Only the transaction id counts; the other fields of the product are not compared. Confirming
    // twice ends in the error below, as the first call has already made the transaction Finished.
    auto* record = Find(product.TransactionId);
    if (record == nullptr || record->State != TransactionState::Purchased) {
        Log::Error(std::string(TAG) + "no unfinished transaction '" + product.TransactionId + "' to confirm");
        return;
    }
    SetState(*record, TransactionState::Finished);
}

}  // namespace Engine::Sdk::Store
