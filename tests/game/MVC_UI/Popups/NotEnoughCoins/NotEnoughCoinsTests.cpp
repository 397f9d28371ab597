/*
 * Drives the popup's purchase flow from choosing the offer to crediting the coins, with real
 * services over an embedded store. The first tests check the offer choice and price text alone,
 * without the fixture. The others call Boot, which must come first because it creates the store,
 * the purchase service and the popup, then go through Open, Buy and StoreAnswers. The store's
 * answer raises the dialog, and accepting an approval grants the coins and tells the opener.
 * Recorded analytics, store transactions and the user's balance show what happened at each stage.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/Sdk/Store/EmbeddedStore.h"
#include "game/MVC_UI/Popups/NotEnoughCoins/NotEnoughCoinsController.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/Purchases/GamingServicesCore.h"
#include "game/Services/Purchases/IAPService.h"
#include "game/Services/Purchases/RewardPurchaseGranter.h"
#include "game/Services/Rewards/RewardService.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "tests/engine/StorageTempDir.h"
#include "tests/game/MVC_UI/Popups/PopupFixture.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace {

namespace Popups = QuorvexGames::Ramfold::MVC::Popups;
namespace Services = QuorvexGames::Ramfold::Services;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;
namespace Purchases = QuorvexGames::Ramfold::Services::Purchases;
namespace Store = Engine::Sdk::Store;
using Configs::PriceType;
using Configs::RewardTypeId;
using Configs::Shop;
using DialogModel = Popups::DefaultDialogModel;

struct Reward {
    RewardTypeId type;
    int amount;
};
struct Item {
    std::string productId;
    PriceType priceType;
    float price;
    std::vector<Reward> rewards;
};

// A catalogue the tests fill by hand. ShopSections returns a reference to the live vector, so
// sections added later show up through a reference taken earlier.
class ShopContent final : public Configs::IShopContent {
public:
    const std::vector<std::shared_ptr<const Configs::IShopSection>>& ShopSections() const override { return sections; }
    void AddSection(const std::vector<Item>& items) {
        // Section ids count from 1 and item ids are the section id times 100 plus the position:
        // the first section holds 100, 101 and so on, the second starts at 200. Ids stay distinct
        // as long as a section has at most 100 items.
        const int id = static_cast<int>(sections.size()) + 1;
        std::vector<std::shared_ptr<const Configs::IShopItem>> made;
        for (const auto& item : items) {
            Shop::ShopItemValues values;
            values.Id = id * 100 + static_cast<int>(made.size());
            values.SectionId = id;
            values.ProductId = item.productId;
            values.PriceKind = item.priceType;
            values.Price = item.price;
            for (const auto& r : item.rewards)
                values.Rewards.push_back(std::make_shared<Configs::RewardValue>(Configs::UnlockContentType::GiftCoins, r.type, r.amount));
            made.push_back(std::make_shared<Shop::ShopItem>(values));
        }
        sections.push_back(std::make_shared<Shop::ShopSection>(id, "section", id, made));
    }
    std::vector<std::shared_ptr<const Configs::IShopSection>> sections;
};

// One reported purchase. The report passes string views, so the text is copied into owned strings
// that the test can still read after the call.
struct Purchase {
    std::string productId;
    bool successful;
    std::string source;
    PriceType currency;
    std::string transactionId;
    std::string reason;
};

// Keeps each real-money report for later checks. Two rules are checked on every report, whichever
// test causes it: it asks for enrichment and it names at least one bought item. The price argument
// is not recorded.
class Analytics final : public RamfoldTests::NullAnalytics {
public:
    void RealMoneyPurchase(std::string_view productId, const BoughtItems& items, float, bool successful,
                           std::string_view source, PriceType currency, std::string_view transactionId,
                           std::string_view reason, bool enrich) override {
        EXPECT_TRUE(enrich);
        EXPECT_FALSE(items.empty());
        purchases.push_back({std::string(productId), successful, std::string(source), currency,
                             std::string(transactionId), std::string(reason)});
    }
    std::vector<Purchase> purchases;
};

// The default catalogue pairs a coin pack with a cheaper sheep pack, so the popup offering 60
// coins also shows that it passed over the lower price of 0.49.
const Item COINS_60{"coins_60", PriceType::Dollar, 0.99F, {{RewardTypeId::Coins, 60}}};
const Item SHEEP_PACK{"sheep_pack", PriceType::Dollar, 0.49F, {{RewardTypeId::Sheep, 5}}};

// The popup over the real store service on the embedded store, the real reward service and the
// generic dialog, on a new player's record (100 coins).
struct NotEnoughCoinsTest : ::testing::Test, RamfoldTests::Popups::PopupFixture {
    NotEnoughCoinsTest() {
        bus->DeclareSignal<QuorvexGames::Ramfold::Signals::MainMenuBlockSignal>();
        // The lambda hands out the same shop object at every request, so Boot can still add
        // sections after this registration.
        configs->Provide<Configs::IShopContent>([this](int) { return shop; });
        listener->Initialize();
        EXPECT_TRUE(Finish(rewards->InitializeAsync()).IsCompletedSuccessfully());
        dialog = MakeDialog();
    }
    // Takes things down in the reverse direction of use: the popup goes before the reward service
    // and listener it was given. The popup may be null, either because Boot did not reach it or
    // because a test reset it.
    ~NotEnoughCoinsTest() {
        if (popup) popup->Dispose();
        dialog->Dispose();
        rewards->Dispose();
        listener->Dispose();
    }

    // Builds everything that depends on the catalogue. The section is added before the purchase
    // service starts, and the popup is created last, once that service is initialised and
    // granting. A test that needs another catalogue passes its own items, and the sheep pack alone
    // gives a popup with no offer.
    void Boot(std::vector<Item> items = {COINS_60, SHEEP_PACK}) {
        shop->AddSection(items);
        store = Store::EmbeddedStore::Create(dir.Path() / "Store");
        iap = std::make_shared<Purchases::IAPService>(configs, store, users, data,
                                                      std::make_shared<Purchases::RewardPurchaseGranter>(rewards));
        Purchases::GamingServicesCore core(store, [] { return std::string("Prod"); });
        // Both start-ups are begun before a frame runs, and the frames that follow let them
        // advance. The assertion then requires the purchase service to be finished before granting
        // starts.
        auto coreStep = core.InitializeAsync();
        auto step = iap->InitializeAsync();
        loop.AdvanceFrames(3);
        ASSERT_TRUE(step.IsCompletedSuccessfully());
        loop.AdvanceFrames(2);
        iap->StartGranting();
        popup = std::make_unique<Popups::NotEnoughCoinsController>(canvas->Ref(), uiLoader, assetLoader, recorder, listener,
                                                                   iap, configs, users, rewards);
        Initialize(*popup);
        // Samples the balance and the popup's visibility inside the callback, because reading them
        // after the purchase could not tell whether the coins and the closing came before or after
        // the notification.
        _granted = popup->PurchaseSuccessful.Subscribe([this](std::int64_t coins) {
            granted.push_back(coins);
            coinsWhenGranted = Coins();
            shownWhenGranted = Shown();
        });
    }
    // Opens through the loader, as game code would, and checks that it finds the instance Boot
    // registered. The string is the source that appears in the impression report.
    void Open() { ASSERT_EQ(uiLoader->ShowPopup<Popups::NotEnoughCoinsController>("BoosterInventory"), popup.get()); }
    // The outcome has to be scripted before the press, since the press is what starts the
    // purchase. Passing nullopt presses the button without scripting anything.
    void Buy(std::optional<Store::PurchaseOutcome> outcome = Store::PurchaseOutcome::Approve) {
        if (outcome) store->ScriptOutcome(*outcome);
        popup->View()->BuyButton()->Press();
    }
    // Moves the loop's clock far enough for the scripted answer to arrive. Until this is called, a
    // purchase is still pending, which lets a test act in between.
    void StoreAnswers() { loop.AdvanceTime(3000); }
    bool Shown() const { return popup->View()->GetNode().ActiveSelf(); }
    bool DialogShown() const { return dialog->View()->GetNode().ActiveSelf(); }
    std::int64_t Coins() const { return users->Profile()->Coins()->GetAmount(); }
    // Needs at least one transaction, as back() on an empty list is undefined.
    Store::TransactionState LastTransaction() const { return store->Transactions().back().State; }

    StorageTesting::TempDir dir;
    std::shared_ptr<ShopContent> shop = std::make_shared<ShopContent>();
    std::shared_ptr<ProgressionFakes::ConfigService> configs = std::make_shared<ProgressionFakes::ConfigService>();
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<ProgressionFakes::DataService> data = std::make_shared<ProgressionFakes::DataService>();
    std::shared_ptr<ProgressionFakes::StubLevelService> levels = std::make_shared<ProgressionFakes::StubLevelService>();
    std::shared_ptr<Services::User::UserDataEventListener> listener = std::make_shared<Services::User::UserDataEventListener>(
        users, levels, std::make_shared<Configs::Providers::LocalConfig::ScriptableData::BoostersData>());
    std::shared_ptr<Services::Rewards::RewardService> rewards =
        std::make_shared<Services::Rewards::RewardService>(levels, users, nullptr, bus, listener, nullptr);
    std::shared_ptr<Analytics> recorder = std::make_shared<Analytics>();
    std::shared_ptr<Store::EmbeddedStore> store;
    std::shared_ptr<Purchases::IAPService> iap;
    std::unique_ptr<Popups::DefaultDialogController> dialog;
    std::unique_ptr<Popups::NotEnoughCoinsController> popup;
    std::vector<std::int64_t> granted;
    std::int64_t coinsWhenGranted = 0;
    // Starts as true so that a check for false passes only if the callback ran and saw the popup
    // closed. The zero in coinsWhenGranted works the same way for the balance.
    bool shownWhenGranted = true;

private:
    // Declared last and therefore destroyed first, ahead of the popup that owns the event.
    Engine::Reactive::Event<std::int64_t>::Subscription _granted;
};

// The cheapest dollar pack of coins alone; equal prices go to the later one in catalogue order.
TEST(NotEnoughCoinsOffer, ChoosesTheCheapestDollarPackOfCoinsOnly) {
    const Item coins100{"coins_100", PriceType::Dollar, 1.99F, {{RewardTypeId::Coins, 100}}};
    const Item coins50{"coins_50", PriceType::Dollar, 0.99F, {{RewardTypeId::Coins, 50}}};
    // At 0.19 this is the cheapest dollar item here, but the sheep beside its coins rule it out.
    const Item mixed{"mixed", PriceType::Dollar, 0.19F, {{RewardTypeId::Coins, 500}, {RewardTypeId::Sheep, 5}}};
    const Item forCoins{"for_coins", PriceType::Coins, 0.1F, {{RewardTypeId::Coins, 10}}};
    const Item free{"free", PriceType::Free, 0.0F, {{RewardTypeId::Coins, 10}}};
    const Item expensive{"coins_big", PriceType::Dollar, 9.99F, {{RewardTypeId::Coins, 1000}}};
    // In the first row two packs cost 0.99 and the later one, coins_60, wins. In the second, four
    // items cost less than coins_100, yet each is mixed, without coins, or not priced in dollars.
    // The third and fourth rows repeat the tie across sections: swapping the order swaps the
    // winner, and the later pack at 9.99 does not displace a cheaper one. The last two leave no
    // candidate.
    const struct {
        std::vector<std::vector<Item>> sections;
        std::string offered;  // empty: nothing
    } cases[] = {
        {{{coins100, coins50, COINS_60}}, "coins_60"},
        {{{mixed, SHEEP_PACK, forCoins, free, coins100}}, "coins_100"},
        {{{coins50}, {expensive, COINS_60}}, "coins_60"},
        {{{COINS_60}, {coins50}}, "coins_50"},
        {{{mixed, SHEEP_PACK, forCoins}}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offered);
        ShopContent shop;
        for (const auto& section : c.sections) shop.AddSection(section);
        const auto offer = Popups::NotEnoughCoinsController::InitPurchaseData(shop);
        // No offer comes back as null, which is mapped to the empty string the table uses for it.
        EXPECT_EQ(offer ? offer->ProductId() : "", c.offered);
    }
}

// The amount is rounded to two decimals and trailing zeros are dropped, along with a bare point:
// 4.5 gives $4.5, 1.0 gives $1, and 2.999 rounds up to $3.
TEST(NotEnoughCoinsOffer, ThePriceShowsInDollarsWithAtMostTwoDecimals) {
    const std::pair<float, const char*> cases[] = {
        {0.99F, "$0.99"}, {1.0F, "$1"}, {4.5F, "$4.5"}, {19.99F, "$19.99"}, {0.0F, "$0"}, {2.999F, "$3"}};
    for (const auto& [price, text] : cases) EXPECT_EQ(Popups::NotEnoughCoinsView::PriceText(price), text) << price;
}

TEST_F(NotEnoughCoinsTest, ShowsTheOfferAndListensToTheStoreOnlyWhileShown) {
    Boot();
    EXPECT_EQ(popup->View()->CoinsText()->GetText(), "60");
    EXPECT_EQ(popup->View()->PriceLabel()->GetText(), "$0.99");
    EXPECT_EQ(iap->PurchaseCompleted().Count(), 0U);
    Open();
    // A second showing while already open must not subscribe again. Otherwise the counts below
    // would be 2 and one store answer would be handled twice.
    Open();
    EXPECT_EQ(recorder->impressions.back(),
              (RamfoldTests::NullAnalytics::Shown{"Not_Enough_Coins", "BoosterInventory", true}));
    EXPECT_EQ(iap->PurchaseCompleted().Count(), 1U);
    EXPECT_EQ(iap->PurchaseFailed().Count(), 1U);
    popup->View()->CloseButton()->Press();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(iap->PurchaseCompleted().Count(), 0U);
    EXPECT_EQ(iap->PurchaseFailed().Count(), 0U);
}

// Coins arrive only once the player accepts the approval, and the opener hears after they did.
TEST_F(NotEnoughCoinsTest, AConfirmedPurchaseGrantsTheCoinsThenClosesAndTellsTheOpener) {
    Boot();
    Open();
    Buy();
    EXPECT_FALSE(popup->View()->BuyButton()->Interactable());
    popup->View()->BuyButton()->Press();  // blocked while the store works
    // One transaction after two presses shows that the second press did not reach the store.
    EXPECT_EQ(store->Transactions().size(), 1U);
    StoreAnswers();

    ASSERT_TRUE(DialogShown());
    const auto& model = *dialog->Model();
    EXPECT_EQ(model.HeaderText, "Purchased approved");
    EXPECT_EQ(model.ContextText, "Your purchase was approved");
    EXPECT_EQ(model.AcceptText, "OK");
    EXPECT_EQ(model.AcceptButtonColor, Configs::ButtonColor::blue);
    EXPECT_EQ(model.SheepType, DialogModel::SheepHeaderType::Happy);
    EXPECT_TRUE(model.HideCloseCross);
    EXPECT_TRUE(Shown());
    // While the approval dialog waits, the balance is still the starting 100 and the opener has
    // heard nothing. The transaction also stays unfinished until the grant is made, as the last
    // check before accepting shows.
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(granted.empty());
    ASSERT_EQ(recorder->purchases.size(), 1U);
    EXPECT_EQ(recorder->purchases[0].productId, "coins_60");
    EXPECT_TRUE(recorder->purchases[0].successful);
    EXPECT_EQ(recorder->purchases[0].source, "Not_Enough_Coins");
    EXPECT_EQ(recorder->purchases[0].currency, PriceType::Dollar);
    EXPECT_EQ(recorder->purchases[0].transactionId, store->Transactions().back().Id);
    // The dialog's impression is looked up in the fixture's analytics, because Boot gave the popup
    // the separate recorder.
    EXPECT_EQ(analytics->impressions.back(), (RamfoldTests::NullAnalytics::Shown{"Not_Set", "Not_Enough_Coins", true}));
    EXPECT_NE(LastTransaction(), Store::TransactionState::Finished);

    // Accepting sets off the whole ending: 100 + 60 makes 160 coins, the popup closes, the opener
    // is told 60, and the transaction is finished. The values sampled in the callback prove that
    // the first two come before the notification.
    dialog->Accept();
    EXPECT_EQ(granted, (std::vector<std::int64_t>{60}));
    EXPECT_EQ(coinsWhenGranted, 160);
    EXPECT_FALSE(shownWhenGranted);
    EXPECT_EQ(LastTransaction(), Store::TransactionState::Finished);
    // Leaves the store time to deliver again, so a second grant would show up as 220 coins.
    loop.AdvanceTime(3000);
    EXPECT_EQ(Coins(), 160);  // granted once

    // The next showing can buy again.
    Open();
    EXPECT_TRUE(popup->View()->BuyButton()->Interactable());
}

// Both outcomes run within one showing, so the second round also proves that the buy button works
// again after a failure. The player sees the same text for both, and only the reported reason
// tells them apart.
TEST_F(NotEnoughCoinsTest, ACancelledOrFailedPurchaseLeavesThePopupOpenAndGrantsNothing) {
    Boot();
    Open();
    for (const auto outcome : {Store::PurchaseOutcome::Cancel, Store::PurchaseOutcome::Decline}) {
        // Cleared each round so that the count of one below belongs to this outcome alone.
        recorder->purchases.clear();
        Buy(outcome);
        StoreAnswers();
        ASSERT_TRUE(DialogShown());
        const auto& model = *dialog->Model();
        EXPECT_EQ(model.HeaderText, "Purchase cancelled");
        EXPECT_EQ(model.ContextText, "Your purchase\n was cancelled");
        EXPECT_EQ(model.SheepType, DialogModel::SheepHeaderType::Sad);
        EXPECT_TRUE(model.HideCloseCross);
        ASSERT_EQ(recorder->purchases.size(), 1U);
        EXPECT_FALSE(recorder->purchases[0].successful);
        EXPECT_EQ(recorder->purchases[0].transactionId, "");
        EXPECT_EQ(recorder->purchases[0].reason,
                  outcome == Store::PurchaseOutcome::Cancel ? "UserCancelled" : "PaymentDeclined");
        dialog->Accept();
        EXPECT_TRUE(Shown());
        EXPECT_TRUE(popup->View()->BuyButton()->Interactable());
    }
    EXPECT_EQ(Coins(), 100);
    EXPECT_TRUE(granted.empty());
}

// Closed while the store works: the answer is the store service's, which still grants the coins.
TEST_F(NotEnoughCoinsTest, APurchaseCompletedAfterThePopupClosedIsStillGranted) {
    Boot();
    Open();
    Buy();
    popup->View()->CloseButton()->Press();
    StoreAnswers();
    // A closed popup no longer listens, so there is no dialog and no word to the opener. The
    // service grants by itself: 100 + 60 = 160, and the transaction still finishes.
    EXPECT_FALSE(DialogShown());
    EXPECT_EQ(Coins(), 160);
    EXPECT_EQ(LastTransaction(), Store::TransactionState::Finished);
    EXPECT_TRUE(granted.empty());
    Open();
    // The button was blocked when the popup closed, so the next showing has to release it.
    EXPECT_TRUE(popup->View()->BuyButton()->Interactable());
}

TEST_F(NotEnoughCoinsTest, AnswersForOtherProductsAreLeftToTheStoreService) {
    Boot();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Approve);
    // Buys past the popup, straight from the service, while the popup is open and listening. The
    // popup must compare product ids and ignore this answer. The service grants the 5 sheep, which
    // are counted as Energy.
    iap->PurchaseItem("sheep_pack");
    StoreAnswers();
    EXPECT_FALSE(DialogShown());
    EXPECT_TRUE(recorder->purchases.empty());
    EXPECT_EQ(users->Profile()->Energy()->GetAmount(), 15);
}

// Without a pack the buy button is hidden and starts nothing.
TEST_F(NotEnoughCoinsTest, WithoutACoinPackThereIsNothingToBuy) {
    Boot({SHEEP_PACK});
    Open();
    EXPECT_FALSE(popup->View()->BuyButton()->GetNode().ActiveSelf());
    // Raises the click event directly, since a hidden button cannot be pressed by a player. This
    // reaches the handler's own check for a missing offer, which logs and starts no transaction.
    popup->View()->ShopButtonClicked.Raise();
    StoreAnswers();
    EXPECT_TRUE(store->Transactions().empty());
    EXPECT_TRUE(log.Contains("There is no coin pack on offer"));
}

TEST_F(NotEnoughCoinsTest, DisposingDropsTheOpenersSubscriptions) {
    Boot();
    EXPECT_EQ(popup->PurchaseSuccessful.Count(), 1U);
    popup->Dispose();
    EXPECT_EQ(popup->PurchaseSuccessful.Count(), 0U);
    // Leaves the pointer null so that the fixture's destructor does not dispose the popup a second
    // time.
    popup.reset();
}

}  // namespace
