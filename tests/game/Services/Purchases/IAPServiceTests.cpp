/*
 * Runs IAPService against an embedded store in a temporary folder and checks that a purchase is
 * granted once and finished in the store only after the player's record is saved. Boot plays one
 * run of the game: it drops the old service, resets the holdings in memory to those on the disk,
 * and builds a new store and service. Buy sends a purchase through; the service calls Granter,
 * which raises the memory holdings, and Users copies them to the disk and raises the save events.
 * Tests advance the frame loop by hand to let these steps happen.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Store/EmbeddedStore.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/Purchases/GamingServicesCore.h"
#include "game/Services/Purchases/IAPService.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::Purchases {
namespace {

namespace Store = Engine::Sdk::Store;
using Configs::Shop;
using Engine::Sdk::ProductType;
using Store::PurchaseOutcome;
using Store::TransactionState;

class ShopContent final : public Configs::IShopContent {
public:
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return sections; }
    void AddSection(int id, std::vector<std::pair<std::string, ProductType>> products) {
        std::vector<std::shared_ptr<const Configs::IShopItem>> items;
        for (const auto& [productId, type] : products) {
            Shop::ShopItemValues values;
            // Item ids start at ten times the section id and count the items already added:
            // section 1 gets 10, 11 and 12, section 2 gets 20. They stay distinct while a section
            // has at most ten items.
            values.Id = static_cast<int>(items.size()) + 10 * id;
            values.SectionId = id;
            values.ProductId = productId;
            values.ProductType = type;
            values.Rewards = {std::make_shared<Configs::RewardValue>(Configs::UnlockContentType{},
                                                                     Configs::RewardTypeId::Coins, 100)};
            items.push_back(std::make_shared<Shop::ShopItem>(values));
        }
        sections.push_back(std::make_shared<Shop::ShopSection>(id, "section", id, items));
    }
    std::vector<std::shared_ptr<const Configs::IShopSection>> sections;
};

// What the player holds of each product: in memory, and in the record on the disk, which is
// all that a restart keeps.
struct Holdings {
    // A grant changes memory and a successful save changes disk. Boot copies disk back over
    // memory, which drops grants that were not saved.
    std::map<std::string, int> memory;
    std::map<std::string, int> disk;
};

class Users final : public User::IUserService {
public:
    explicit Users(std::shared_ptr<Holdings> holdings) : _holdings(std::move(holdings)) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return true; }
    std::string_view ClassName() const override { return "UserService"; }
    std::shared_ptr<User::Data::IUserData> GetData() const override { return nullptr; }
    bool FlushUserData() override {
        ++flushes;
        return Save();
    }
    // The auto-save or a pause.
    bool Save() {
        saving.Raise();
        // A full disk stops after the saving event, leaving the old record in place and saved
        // unraised. Listeners can therefore take saved as proof that the disk copy is current.
        if (diskFull) return false;
        _holdings->disk = _holdings->memory;
        saved.Raise();
        return true;
    }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
    int flushes = 0;
    bool diskFull = false;

private:
    std::shared_ptr<Holdings> _holdings;
};

// Counts grants by product id into the player's holdings.
class Granter final : public IPurchaseGranter {
public:
    explicit Granter(std::shared_ptr<Holdings> holdings) : _holdings(std::move(holdings)) {}
    // Touches memory alone; the purchase reaches the disk when Users saves. It reports success for
    // whatever item it is given, so a purchase left ungranted in these tests is the service's
    // decision.
    bool Grant(const Configs::IShopItem& item, const Store::Product& product) override {
        ++_holdings->memory[item.ProductId()];
        transactions.push_back(product.TransactionId);
        return true;
    }
    // Kept across Boot calls because the fixture owns the one Granter, so it shows repeated grants
    // over several runs.
    std::vector<std::string> transactions;

private:
    std::shared_ptr<Holdings> _holdings;
};

class IAPServiceTest : public ::testing::Test {
protected:
    IAPServiceTest() {
        // The product id "-" must not reach the store: the catalogue test expects three of the
        // four ids to be registered.
        _shop->AddSection(1, {{"coins_small", ProductType::Consumable}, {"-", ProductType::Consumable},
                              {"no_ads", ProductType::NonConsumable}});
        _shop->AddSection(2, {{"sheep_pack", ProductType::Consumable}});
        _configs->Provide<Configs::IShopContent>([this](int) { return _shop; });
    }

    // One run of the game: a fresh store and service over the same folders.
    void Boot(bool startGranting = true,
              Store::EmbeddedStore::ServicesBehaviour services = Store::EmbeddedStore::ServicesBehaviour::Start) {
        // The subscriptions belong to events of the old service, so they are dropped before it is
        // released, and the service goes before the store it uses is replaced.
        _completed.Dispose();
        _failed.Dispose();
        service.reset();
        _holdings->memory = _holdings->disk;  // a new run has what the disk has
        // The folder is the same for each run of a test, so the new store finds the transactions
        // of earlier runs.
        store = Store::EmbeddedStore::Create(_dir.Path() / "Store");
        store->SetServicesBehaviour(services);
        if (_failStore) store->FailNextInitialization(Store::InitializationFailureReason::PurchasingUnavailable, "offline");
        service = std::make_shared<IAPService>(_configs, store, _users, _data, _granter);
        _completed = service->PurchaseCompleted().Subscribe([this](const StoreProduct& p) {
            completed.push_back(p);
            // The state is read inside the handler, since by the time Buy returns the service may
            // have finished the transaction.
            stateSeenOnCompletion = StateOf(p.TransactionId);
            if (claim) service->ClaimPurchase(p);
        });
        _failed = service->PurchaseFailed().Subscribe(
            [this](const StoreProduct& p, PurchaseFailureReason r) { failed.emplace_back(p.Definition.Id, r); });
        // The core step starts first and the service's own step waits for it, up to five seconds;
        // services that hang or fail therefore need the extra 5000 ms below.
        GamingServicesCore core(store, [] { return std::string("Prod"); });
        auto coreStep = core.InitializeAsync();
        auto step = service->InitializeAsync();
        _loop.AdvanceFrames(3);
        if (services != Store::EmbeddedStore::ServicesBehaviour::Start) _loop.AdvanceTime(5000);
        // A fatal assertion leaves Boot but not the calling test, so later checks in the test
        // still run after a failure here.
        ASSERT_TRUE(coreStep.IsCompletedSuccessfully());
        ASSERT_TRUE(step.IsCompletedSuccessfully());
        _loop.AdvanceFrames(2);
        // When this is skipped, an approved purchase stays with the store as Purchased, which
        // imitates a game killed before anything granted it.
        if (startGranting) service->StartGranting();
    }
    std::optional<TransactionState> StateOf(const std::string& transactionId) const {
        for (const auto& t : store->Transactions())
            if (t.Id == transactionId) return t.State;
        return std::nullopt;
    }
    // The outcome must be scripted before the purchase is asked for. None leaves the confirmation
    // to the store, and 3000 ms of loop time lets either kind play out.
    void Buy(const std::string& productId, std::optional<PurchaseOutcome> outcome) {
        if (outcome) store->ScriptOutcome(*outcome);
        service->PurchaseItem(productId);
        _loop.AdvanceTime(3000);
    }

    // Members are destroyed in reverse order, so the loop outlives the store and service that run
    // on it, and the subscriptions at the end go before the service whose events they hold.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    StorageTesting::TempDir _dir;
    std::shared_ptr<ShopContent> _shop = std::make_shared<ShopContent>();
    std::shared_ptr<ProgressionFakes::ConfigService> _configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<Holdings> _holdings = std::make_shared<Holdings>();
    std::shared_ptr<Users> _users = std::make_shared<Users>(_holdings);
    std::shared_ptr<ProgressionFakes::DataService> _data = std::make_shared<ProgressionFakes::DataService>();
    std::shared_ptr<Granter> _granter = std::make_shared<Granter>(_holdings);
    bool _failStore = false;
    bool claim = false;
    std::shared_ptr<Store::EmbeddedStore> store;
    std::shared_ptr<IAPService> service;
    std::vector<StoreProduct> completed;
    std::optional<TransactionState> stateSeenOnCompletion;
    std::vector<std::pair<std::string, PurchaseFailureReason>> failed;
    Engine::Reactive::Event<const StoreProduct&>::Subscription _completed;
    Engine::Reactive::Event<const StoreProduct&, PurchaseFailureReason>::Subscription _failed;
};

TEST_F(IAPServiceTest, RegistersEveryMoneyProductInCatalogueOrder) {
    Boot();
    std::vector<std::string> ids;
    for (const auto& p : store->RegisteredProducts()) ids.push_back(p.Id);
    EXPECT_EQ(ids, (std::vector<std::string>{"coins_small", "no_ads", "sheep_pack"}));
    EXPECT_EQ(store->RegisteredProducts()[1].Type, ProductType::NonConsumable);
    EXPECT_EQ(service->State(), StoreState::Ready);
    EXPECT_EQ(store->EnvironmentName(), "Prod");
}

TEST_F(IAPServiceTest, CoreServicesThatNeverStartOrFailHoldPurchasingFiveSecondsAtMost) {
    for (const auto behaviour : {Store::EmbeddedStore::ServicesBehaviour::Hang, Store::EmbeddedStore::ServicesBehaviour::Fail}) {
        store = Store::EmbeddedStore::Create(_dir.Path() / "Store");
        store->SetServicesBehaviour(behaviour);
        service = std::make_shared<IAPService>(_configs, store, _users, _data, _granter);
        GamingServicesCore core(store, [] { return std::string("Prod"); });
        auto coreStep = core.InitializeAsync();
        auto step = service->InitializeAsync();
        // At 4900 ms both a hang and a failure are still holding the step; 200 ms more makes 5100,
        // past the limit of 5000. The core step also ends successfully, as its trouble is logged
        // and not passed on.
        _loop.AdvanceTime(4900);
        EXPECT_FALSE(step.IsCompleted());
        _loop.AdvanceTime(200);
        ASSERT_TRUE(step.IsCompletedSuccessfully());
        EXPECT_TRUE(coreStep.IsCompletedSuccessfully());
        _loop.AdvanceFrames(1);
        EXPECT_TRUE(store->IsPurchasingInitialized());
    }
    EXPECT_TRUE(_log.Contains("[GamingServicesCore] the store's core services did not start within 5 s"));
    EXPECT_TRUE(_log.Contains("[GamingServicesCore] initialising the store's core services failed"));
}

TEST_F(IAPServiceTest, EachOutcomeOfAPurchase) {
    struct Case {
        std::optional<PurchaseOutcome> outcome;  // none: the store's own confirmation
        bool completes;
        std::optional<PurchaseFailureReason> reason;
        TransactionState state;
        std::string logged;
    };
    const std::vector<Case> cases{
        {std::nullopt, true, std::nullopt, TransactionState::Finished, ""},
        {PurchaseOutcome::Approve, true, std::nullopt, TransactionState::Finished, ""},
        {PurchaseOutcome::Decline, false, PurchaseFailureReason::PaymentDeclined, TransactionState::Failed,
         "IAPService Purchase is failed, failureReason = PaymentDeclined :: message the payment was declined"},
        {PurchaseOutcome::Cancel, false, PurchaseFailureReason::UserCancelled, TransactionState::Cancelled,
         "IAPService Purchase is failed, failureReason = UserCancelled :: message the player cancelled the purchase"},
        {PurchaseOutcome::Hang, false, std::nullopt, TransactionState::AwaitingConfirmation, ""},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const auto& c = cases[i];
        SCOPED_TRACE(i);
        Boot();
        completed.clear();
        failed.clear();
        // Case 0 saves one coins_small to the disk and Boot loads it back, so without this
        // clearing case 1 would count 2.
        _holdings->memory.clear();
        _log.Clear();
        Buy("coins_small", c.outcome);
        // The runs share one folder, so transactions pile up: case 0 ends with 1, case 4 with 5.
        ASSERT_EQ(store->Transactions().size(), i + 1);
        const auto t = store->Transactions().back();
        EXPECT_EQ(t.State, c.state);
        EXPECT_EQ(completed.size(), c.completes ? 1U : 0U);
        EXPECT_EQ(_holdings->memory["coins_small"], c.completes ? 1 : 0);
        if (c.completes) {
            EXPECT_EQ(completed[0].TransactionId, t.Id);
            EXPECT_EQ(completed[0].Definition.Id, "coins_small");
            EXPECT_EQ(stateSeenOnCompletion, TransactionState::Purchased);  // told "complete" only afterwards
        }
        if (c.reason) {
            ASSERT_EQ(failed.size(), 1U);
            EXPECT_EQ(failed[0], std::make_pair(std::string("coins_small"), *c.reason));
            EXPECT_TRUE(_log.Contains(c.logged));
        } else {
            EXPECT_TRUE(failed.empty());
        }
    }
}

TEST_F(IAPServiceTest, APurchaseAskedForBeforeTheStoreIsReadyOrAfterItFailedFailsWithAReason) {
    store = Store::EmbeddedStore::Create(_dir.Path() / "Store");
    service = std::make_shared<IAPService>(_configs, store, _users, _data, _granter);
    _failed = service->PurchaseFailed().Subscribe(
        [this](const StoreProduct& p, PurchaseFailureReason r) { failed.emplace_back(p.Definition.Id, r); });
    service->PurchaseItem("coins_small");
    EXPECT_TRUE(failed.empty());  // never from inside the call
    _loop.AdvanceFrames(1);
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, PurchaseFailureReason>>{
                          {"coins_small", PurchaseFailureReason::PurchasingUnavailable}}));
    EXPECT_TRUE(_log.Contains("failureReason = PurchasingUnavailable :: message the store is not ready yet"));

    _failStore = true;
    // The assertion in Boot that the step succeeds holds here too: a failed store shows in State
    // and in the log, not as a failed task.
    Boot();
    EXPECT_EQ(service->State(), StoreState::Failed);
    EXPECT_TRUE(_log.Contains("IAPService Initialize is failed, error = PurchasingUnavailable, message = offline"));
    failed.clear();
    Buy("coins_small", PurchaseOutcome::Approve);
    EXPECT_EQ(failed, (std::vector<std::pair<std::string, PurchaseFailureReason>>{
                          {"coins_small", PurchaseFailureReason::PurchasingUnavailable}}));
    EXPECT_TRUE(store->Transactions().empty());
}

TEST_F(IAPServiceTest, AScreenThatClaimsAPurchaseGrantsItAndTheStoreFinishesItAfterTheSave) {
    Boot();
    claim = true;
    Buy("sheep_pack", PurchaseOutcome::Approve);
    ASSERT_EQ(completed.size(), 1U);
    // The handler claimed the purchase, so the service has not granted it and leaves the
    // transaction as Purchased. The second claim below is refused because the first one already
    // holds it.
    EXPECT_TRUE(_holdings->memory.empty());
    EXPECT_EQ(StateOf(completed[0].TransactionId), TransactionState::Purchased);
    EXPECT_FALSE(service->ClaimPurchase(completed[0]));

    const int flushes = _users->flushes;
    // Tells the service that the claimer has handed out the rewards. It flushes the record once,
    // and the transaction is finished after that save.
    service->PurchaseGranted(completed[0]);
    EXPECT_EQ(_users->flushes, flushes + 1);
    EXPECT_EQ(StateOf(completed[0].TransactionId), TransactionState::Finished);
}

TEST_F(IAPServiceTest, APurchaseTheGameWasKilledBeforeGrantingIsGrantedOnceAtTheNextStart) {
    Boot(false);  // the screen is gone and nothing grants before the kill
    Buy("coins_small", PurchaseOutcome::Approve);
    ASSERT_EQ(completed.size(), 1U);
    const auto id = completed[0].TransactionId;
    EXPECT_TRUE(_holdings->memory.empty());
    EXPECT_EQ(StateOf(id), TransactionState::Purchased);

    Boot();  // next start
    // StartGranting in the new run picks up the transaction the store still holds as Purchased.
    // Once finished it is not granted again, as the two further runs show.
    EXPECT_EQ(_granter->transactions, std::vector<std::string>{id});
    EXPECT_EQ(StateOf(id), TransactionState::Finished);

    Boot();
    Boot();
    EXPECT_EQ(_granter->transactions, std::vector<std::string>{id});
}

TEST_F(IAPServiceTest, APurchaseGrantedAndSavedButNotFinishedInTheStoreIsNotGrantedAgain) {
    Boot(false);
    Buy("coins_small", PurchaseOutcome::Approve);
    const auto id = completed.at(0).TransactionId;
    // Killed between saving the grant and the store's confirmation.
    _data->WriteData(IAPService::GRANTED_KEY, std::vector<std::string>{id});

    Boot();
    // The stored id settles it: the service finishes the transaction without calling the granter.
    // The fixture's DataService survives Boot the way files on the device would.
    EXPECT_TRUE(_granter->transactions.empty());
    EXPECT_EQ(StateOf(id), TransactionState::Finished);
}

// A purchase is finished only once the record holding its rewards is on the disk; a full disk
// leaves it with the store, and the player ends up with it exactly once.
TEST_F(IAPServiceTest, APurchaseWhoseSaveFailedIsKeptUntilASaveWorksAndGrantedOnce) {
    const struct {
        const char* name;
        bool saveWorksBeforeTheKill;
    } cases[] = {{"killed while the disk is full", false}, {"a later save works, then killed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case left one coins_small on the disk; without this clearing the second
        // case would end with 2.
        _holdings->disk.clear();
        Boot();
        _users->diskFull = true;
        _log.Clear();
        completed.clear();
        Buy("coins_small", PurchaseOutcome::Approve);
        ASSERT_EQ(completed.size(), 1U);
        const auto id = completed[0].TransactionId;
        // The grant stands in memory although the save failed; the transaction stays open and is
        // counted as awaiting a save.
        EXPECT_EQ(_holdings->memory["coins_small"], 1);
        EXPECT_EQ(StateOf(id), TransactionState::Purchased);
        EXPECT_EQ(service->AwaitingSave(), 1U);
        EXPECT_TRUE(_log.Contains("the player's record could not be saved; " + id));

        _users->diskFull = false;
        if (c.saveWorksBeforeTheKill) {
            // Save raises events and copies the holdings without calling the service, so the
            // finish here shows that the service reacts to saves it did not ask for.
            _users->Save();  // the auto-save, say
            EXPECT_EQ(StateOf(id), TransactionState::Finished);
            EXPECT_EQ(service->AwaitingSave(), 0U);
        }
        // In the first case Boot replaces the memory count of 1 with the empty disk record and the
        // still open purchase is granted again, giving 1. In the second the disk already has 1 and
        // the finished purchase adds nothing.
        Boot();  // next start
        EXPECT_EQ(StateOf(id), TransactionState::Finished);
        EXPECT_EQ(_holdings->disk["coins_small"], 1);
        Boot();
        EXPECT_EQ(_holdings->disk["coins_small"], 1);
    }
}

// A purchase of a product that left the shop is finished ungranted, with why, and no longer
// blocks buying that product when it comes back.
TEST_F(IAPServiceTest, AnUngrantablePurchaseIsFinishedWithAReasonAndTheProductCanBeBoughtAgain) {
    Boot(false);
    Buy("sheep_pack", PurchaseOutcome::Approve);
    const auto id = completed.at(0).TransactionId;
    ASSERT_EQ(StateOf(id), TransactionState::Purchased);

    // A copy of the list, used later to bring the section back. The change takes effect at the
    // next Boot, whose new service asks the provider for the shop again.
    const auto sections = _shop->sections;
    _shop->sections.pop_back();  // the section selling sheep_pack is gone
    _log.Clear();
    Boot();
    EXPECT_EQ(StateOf(id), TransactionState::Finished);
    EXPECT_TRUE(_holdings->disk.empty());
    EXPECT_TRUE(_log.Contains("[IAPService] " + id + " cannot be granted (the shop no longer sells sheep_pack)"));
    const auto& kept = _data->documents.at(IAPService::UNGRANTED_KEY);
    ASSERT_EQ(kept.size(), 1U);
    EXPECT_EQ(kept[0]["TransactionId"], id);
    EXPECT_EQ(kept[0]["ProductId"], "sheep_pack");
    EXPECT_EQ(kept[0]["Reason"], "the shop no longer sells sheep_pack");

    _shop->sections = sections;
    Boot();
    // Drops the purchase of the first run, so the size of 1 below counts the new one.
    completed.clear();
    Buy("sheep_pack", PurchaseOutcome::Approve);
    EXPECT_TRUE(failed.empty());
    ASSERT_EQ(completed.size(), 1U);
    EXPECT_EQ(_holdings->disk["sheep_pack"], 1);
    EXPECT_EQ(StateOf(completed[0].TransactionId), TransactionState::Finished);
    // The new purchase was granted, so the list of ungranted ones keeps its single old entry.
    EXPECT_EQ(_data->documents.at(IAPService::UNGRANTED_KEY).size(), 1U);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Purchases
