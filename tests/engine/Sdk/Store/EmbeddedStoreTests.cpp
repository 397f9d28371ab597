/*
 * Tests of the embedded store, driven the way a game would drive it: a listener is registered,
 * purchases are started through its controller, and results come back on later frames.
 * ScriptOutcome or a confirmation handler decides what the player answers. Opening the store again
 * over the same folder plays a restart, so what the second run sees comes from the transaction
 * record. Each environment has its own record in a subfolder of the store's folder.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Store/EmbeddedStore.h"
#include "tests/engine/StorageTempDir.h"

namespace Engine::Sdk::Store {
namespace {

// Notes down what the store reports so that tests can compare it afterwards. Both overloads of
// each failure callback fill the same field, so a test does not depend on which one the store
// calls.
class Listener final : public IStoreListener {
public:
    void OnInitialized(std::shared_ptr<IStoreController> c, std::shared_ptr<IExtensionProvider>) override {
        controller = std::move(c);
    }
    void OnInitializeFailed(InitializationFailureReason r) override { initFailure = ToString(r); }
    void OnInitializeFailed(InitializationFailureReason r, const std::string&) override { initFailure = ToString(r); }
    ProcessingResult ProcessPurchase(const Product& p) override {
        purchased.push_back(p.TransactionId);
        return answer;
    }
    void OnPurchaseFailed(const Product& p, PurchaseFailureReason r) override { failed.emplace_back(p.Definition.Id, r); }
    void OnPurchaseFailed(const Product& p, const PurchaseFailureDescription& d) override {
        failed.emplace_back(p.Definition.Id, d.Reason);
    }
    std::shared_ptr<IStoreController> controller;
    std::string initFailure;
    // Pending means the game has not finished handling the purchase: it is handed over again after
    // a restart until it is confirmed. Tests switch to Complete to finish purchases at once.
    ProcessingResult answer = ProcessingResult::Pending;
    std::vector<std::string> purchased;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
};

class EmbeddedStoreTest : public ::testing::Test {
protected:
    // One run: a new store object over the same folder.
    void Open(const std::string& environment = "Prod") {
        store = EmbeddedStore::Create(_dir.Path() / "Store");
        // A new listener too, so the lists it collects hold only what happened in this run.
        listener = std::make_shared<Listener>();
        auto services = store->InitializeServices(environment);
        CatalogueBuilder builder;
        builder.AddProduct("coins", ProductType::Consumable)
            .AddProduct("no_ads", ProductType::NonConsumable)
            .AddProduct("sheep", ProductType::Consumable);
        store->InitializePurchasing(listener, builder);
        // The listener gets its controller during these frames. Buy uses that controller without a
        // check, so it must come after a successful Open.
        _loop.AdvanceFrames(2);
    }
    void Buy(const std::string& productId, PurchaseOutcome outcome) {
        // The outcome is set before the purchase starts, and the frames afterwards let the result
        // reach the listener.
        store->ScriptOutcome(outcome);
        listener->controller->InitiatePurchase(productId);
        _loop.AdvanceFrames(3);
    }

    // The loop, its scope and the folder are declared before the store, so they outlive it when
    // the fixture is destroyed.
    Loop::FrameLoop _loop{true};
    Loop::ScopedCurrentLoop _current{_loop};
    Log::Capture _log;
    StorageTesting::TempDir _dir;
    std::shared_ptr<EmbeddedStore> store;
    std::shared_ptr<Listener> listener;
};

TEST_F(EmbeddedStoreTest, TheTransactionRecordSurvivesARestart) {
    Open();
    Buy("coins", PurchaseOutcome::Approve);   // paid, not confirmed by the game
    Buy("no_ads", PurchaseOutcome::Cancel);
    store->ScriptOutcome(PurchaseOutcome::Hang);  // the player never answers before the kill
    listener->controller->InitiatePurchase("no_ads");
    _loop.AdvanceFrames(2);
    // The id is kept in a copy because Open replaces the listener.
    const auto paid = listener->purchased.at(0);

    Open();
    // The unanswered purchase has a record as well, so a purchase is written down before its
    // outcome is known.
    ASSERT_EQ(store->Transactions().size(), 3U);
    EXPECT_EQ(store->Transactions()[0].State, TransactionState::Purchased);
    EXPECT_EQ(store->Transactions()[1].State, TransactionState::Cancelled);
    EXPECT_EQ(store->Transactions()[2].State, TransactionState::Cancelled);  // never charged
    EXPECT_EQ(listener->purchased, std::vector<std::string>{paid});           // handed over again

    // Confirming works in a later run than the one that took the payment, with a product put
    // together from the saved transaction id. After it, the next opening hands nothing over.
    listener->controller->ConfirmPendingPurchase(Product{{"coins", ProductType::Consumable}, paid, {}});
    Open();
    EXPECT_EQ(store->Transactions()[0].State, TransactionState::Finished);
    EXPECT_TRUE(listener->purchased.empty());
    EXPECT_TRUE(_log.Errors().empty());
}

TEST_F(EmbeddedStoreTest, TheStoresOwnRulesRefuseSomePurchases) {
    Open();
    // An unanswered purchase keeps "coins" open, which is what makes the second request fail. The
    // rule holds for one product at a time: "no_ads" can still be bought below.
    store->ScriptOutcome(PurchaseOutcome::Hang);
    listener->controller->InitiatePurchase("coins");
    listener->controller->InitiatePurchase("coins");  // the first is still open
    // This id is not in the catalogue that Open builds.
    listener->controller->InitiatePurchase("gems");
    // Complete finishes the "no_ads" purchase, and as a non-consumable it then cannot be bought a
    // second time.
    listener->answer = ProcessingResult::Complete;
    Buy("no_ads", PurchaseOutcome::Approve);
    listener->controller->InitiatePurchase("no_ads");  // owned already
    _loop.AdvanceFrames(2);
    EXPECT_EQ(listener->failed, (std::vector<std::pair<std::string, PurchaseFailureReason>>{
                                    {"coins", PurchaseFailureReason::ExistingPurchasePending},
                                    {"gems", PurchaseFailureReason::ProductUnavailable},
                                    {"no_ads", PurchaseFailureReason::DuplicateTransaction}}));
    EXPECT_EQ(listener->purchased.size(), 1U);
}

TEST_F(EmbeddedStoreTest, TheConfirmationHandlerDecidesEachPurchase) {
    Open();
    std::vector<PurchaseRequest> asked;
    std::function<void(PurchaseOutcome)> pending;
    store->SetConfirmationHandler([&](const PurchaseRequest& request, std::function<void(PurchaseOutcome)> answer) {
        asked.push_back(request);
        // The answer function is kept and called after the handler has returned, as a dialog
        // waiting for the player would do.
        pending = std::move(answer);
    });
    listener->controller->InitiatePurchase("coins");
    // A long wait without an answer neither fails nor completes the purchase.
    _loop.AdvanceTime(10000);
    ASSERT_EQ(asked.size(), 1U);
    EXPECT_EQ(asked[0].Product.Id, "coins");
    EXPECT_TRUE(listener->purchased.empty());  // waits for the player

    pending(PurchaseOutcome::Approve);
    pending(PurchaseOutcome::Cancel);  // a second answer is ignored
    // The first answer counts: one purchase arrives and the later Cancel adds no failure.
    _loop.AdvanceFrames(2);
    EXPECT_EQ(listener->purchased, std::vector<std::string>{asked[0].TransactionId});
    EXPECT_TRUE(listener->failed.empty());
}

TEST_F(EmbeddedStoreTest, ADamagedRecordIsKeptAsideAndTheStoreStartsEmpty) {
    // WriteRaw does not create folders, and the store has not run yet, so the path is made by
    // hand. Prod is the environment Open uses by default.
    std::filesystem::create_directories(_dir.Path() / "Store" / "Prod");
    StorageTesting::WriteRaw(_dir.Path() / "Store" / "Prod" / "transactions.json", "{\"transactions\": [ {\"id\": ");
    Open();
    ASSERT_TRUE(listener->controller);
    EXPECT_TRUE(store->Transactions().empty());
    EXPECT_EQ(_log.Errors().size(), 1U);
    EXPECT_TRUE(_log.Contains("is damaged"));
    bool keptAside = false;
    // The damaged file is looked for under its set-aside name, which shows it was renamed and not
    // deleted.
    for (const auto& name : StorageTesting::Names(_dir.Path() / "Store" / "Prod"))
        keptAside |= Storage::IsAsideName(name, "corrupt");
    EXPECT_TRUE(keptAside);

    // A purchase still goes through, so the damage does not stop the store from working.
    Buy("coins", PurchaseOutcome::Approve);
    EXPECT_EQ(listener->purchased.size(), 1U);
}

TEST_F(EmbeddedStoreTest, EachEnvironmentKeepsItsOwnRecord) {
    Open("Dev");
    Buy("coins", PurchaseOutcome::Approve);
    EXPECT_EQ(store->RecordPath(), _dir.Path() / "Store" / "Dev" / "transactions.json");
    // rfind with position 0 tests for a prefix: transaction ids begin with the name of their
    // environment.
    EXPECT_EQ(listener->purchased.at(0).rfind("Dev-", 0), 0U);
    Open("Prod");
    EXPECT_TRUE(store->Transactions().empty());
    EXPECT_TRUE(listener->purchased.empty());
}

TEST_F(EmbeddedStoreTest, WithoutProductsPurchasingDoesNotStart) {
    store = EmbeddedStore::Create(_dir.Path() / "Store");
    listener = std::make_shared<Listener>();
    // An empty catalogue is reported through the failure callback, and the listener never receives
    // a controller.
    store->InitializePurchasing(listener, CatalogueBuilder{});
    _loop.AdvanceFrames(1);
    EXPECT_EQ(listener->initFailure, "NoProductsAvailable");
    EXPECT_FALSE(listener->controller);
}

// However many purchases are made, the record keeps what is unfinished, what the player owns
// (also from a record written before it noted the product kind) and only the latest history.
TEST_F(EmbeddedStoreTest, TheRecordStaysBoundedAndKeepsWhatIsUnfinishedOrOwned) {
    std::filesystem::create_directories(_dir.Path() / "Store" / "Prod");
    StorageTesting::WriteRaw(_dir.Path() / "Store" / "Prod" / "transactions.json",
                             R"({"environment":"Prod","transactions":[)"
                             R"({"id":"old-1","productId":"no_ads","state":"Finished","timeMs":1,"failure":""}]})");
    Open();
    Buy("sheep", PurchaseOutcome::Approve);  // paid, left unfinished by the game
    const auto unfinished = listener->purchased.at(0);
    listener->answer = ProcessingResult::Complete;
    // Approved and cancelled purchases alternate, and with Complete both kinds are over at once.
    // That makes 30 more finished entries than the history keeps.
    for (std::size_t i = 0; i < EmbeddedStore::HISTORY_KEPT + 30; ++i) {
        Buy("coins", i % 2 == 0 ? PurchaseOutcome::Approve : PurchaseOutcome::Cancel);
    }
    // Taken from the first run, to check below that trimming kept the newest entry.
    const auto lastSaved = store->Transactions();

    Open();
    const auto records = store->Transactions();
    // The two extra records are the owned "no_ads" and the unfinished "sheep", which do not count
    // towards the history limit.
    ASSERT_EQ(records.size(), EmbeddedStore::HISTORY_KEPT + 2);
    EXPECT_EQ(records[0].Id, "old-1");  // owned, whatever its age
    EXPECT_EQ(records[1].Id, unfinished);
    EXPECT_EQ(records.back().Id, lastSaved.back().Id);
    EXPECT_EQ(listener->purchased, std::vector<std::string>{unfinished});  // still handed over

    listener->controller->InitiatePurchase("no_ads");
    _loop.AdvanceFrames(2);
    // The old record still proves ownership after the trimming and a restart, so buying the
    // product again is refused.
    EXPECT_EQ(listener->failed.back(), std::make_pair(std::string("no_ads"), PurchaseFailureReason::DuplicateTransaction));
}

}  // namespace
}  // namespace Engine::Sdk::Store
