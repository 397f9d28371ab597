#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "tests/game/MVC_UI/Screens/Shop/ShopFixture.h"

namespace {

using namespace ShopTesting;
using Shop::ShopItemController;
using Shop::ShopItemView;

TEST(ShopItemPrice, TextFollowsThePriceType) {
    const struct {
        PriceType type;
        float price;
        const char* text;
    } cases[] = {
        {PriceType::Dollar, 4.99F, "$4.99"},
        {PriceType::Dollar, 2.0F, "$2"},
        {PriceType::Dollar, 0.5F, "$0.5"},
        {PriceType::Coins, 99.9F, "<sprite index=2> 99"},
        {PriceType::Coins, 1500.0F, "<sprite index=2> 1,500"},
        {PriceType::Ads, 3.0F, "<sprite index=1>Watch Ad"},
        {PriceType::Free, 0.0F, "Free"},
        {PriceType::None, 1.25F, "1.25"},
    };
    for (const auto& c : cases) EXPECT_EQ(ShopItemView::PriceText({c.type, c.price}), c.text) << c.text;
    EXPECT_THROW(ShopItemView::PriceText({static_cast<PriceType>(3), 1.0F}), std::out_of_range);
}

TEST(ShopItemPrice, CountdownShowsHoursMinutesAndSecondsWithoutDays) {
    const std::pair<double, const char*> cases[] = {
        {72000.0, "20:00:00"}, {3661.9, "01:01:01"}, {59.0, "00:00:59"}, {90000.0, "01:00:00"}, {-3.0, "00:00:00"}};
    for (const auto& [seconds, text] : cases) {
        EXPECT_EQ(ShopItemView::CountdownText(Shop::ShopItemModel::TimeSpan(seconds)), text) << seconds;
    }
}

TEST(ShopItemLimits, OnlyAmountsAboveZeroCountDown) {
    const struct {
        LimitData before;
        LimitData after;
    } cases[] = {
        {{1, 1, 0}, {0, 0, 0}},
        {{3, -1, 0}, {2, -1, 0}},
        {{-1, 2, 0}, {-1, 1, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{-1, -1, 7}, {-1, -1, 7}},
    };
    for (const auto& c : cases) {
        LimitData limits = c.before;
        ShopItemController::DecreaseItemAvailableAmount(limits);
        EXPECT_EQ(limits, c.after) << c.before.Amount << "/" << c.before.AmountPerDay;
    }
}

TEST(ShopItemLiveOps, EventParametersAreTheBackEndsMaps) {
    EXPECT_EQ(nlohmann::json(ShopItemController::PaymentParameters("coins_1000", 0.99F, 4)),
              nlohmann::json({{"level", 4}, {"place", "Shop"}, {"product_id", "coins_1000"}, {"spent.usd", 0.99F}, {"success", true}}));
    EXPECT_EQ(nlohmann::json(ShopItemController::InGamePurchaseParameters("Daily Gift", "-", 2)),
              nlohmann::json({{"item_name", "Daily Gift"}, {"level", 2}, {"place", 7}, {"product_id", "-"}}));
}

// Which catalogue items the shop makes a card for, and which sections it shows.
TEST_F(ShopFixture, SectionsAndItemsFollowTheCatalogueTheLevelAndTheSavedLimits) {
    Limits(14) = {0, -1, 0};   // bought out before
    Limits(15) = {2, -1, 0};   // seen before with another availability
    Open({{1, "Coins", {{.id = 11}, {.id = 12, .availability = 0}, {.id = 13, .level = 3}, {.id = 14, .availability = 1},
                        {.id = 15, .availability = 5}}},
          {0, "Special", {{.id = 1}}},
          {0, "Second special", {{.id = 2}}},
          {-1, "Hidden", {{.id = 31}}},
          {2, "Later", {{.id = 21, .level = 2}, {.id = 22, .level = 4}}}});
    auto& view = *controller->View();
    // Cards: 11, 13 (above the level: made, not shown), 15 and the specials' first; never 12 nor 14.
    for (int id : {11, 13, 15, 1, 21, 22}) EXPECT_NE(ItemOf(id), nullptr) << id;
    for (int id : {12, 14, 2, 31}) EXPECT_EQ(ItemOf(id), nullptr) << id;
    EXPECT_FALSE(ItemOf(13)->GetNode().ActiveSelf());
    EXPECT_TRUE(ItemOf(11)->GetNode().ActiveSelf());
    // New records take the configured amounts; one seen before keeps its own.
    EXPECT_EQ(Limits(11), (LimitData{-1, -1, 0, Limits(11).DailyRestoreDay}));
    EXPECT_EQ(Limits(15).Amount, 2);
    EXPECT_TRUE(HasLimits(12));
    // The regular sections in catalogue order; the one above the level stays hidden.
    ASSERT_EQ(view.Sections().size(), 2U);
    auto* later = view.Sections()[1].Get();
    EXPECT_FALSE(later->GetNode().ActiveSelf());
    EXPECT_EQ(view.Sections()[0].Get()->Model()->Name(), "Coins");
    EXPECT_EQ(view.SpecialOfferPanel()->Model()->Name(), "Special");
    // A level-up to the lowest item level shows the section and that item, without new cards.
    Engine::Scene::Node* card21 = &ItemOf(21)->GetNode();
    users->Profile()->SetLevel(2);
    levels->levelUp.Raise();
    Frame();
    EXPECT_TRUE(later->GetNode().ActiveSelf());
    EXPECT_EQ(&ItemOf(21)->GetNode(), card21);
    EXPECT_TRUE(card21->ActiveSelf());
    EXPECT_FALSE(ItemOf(22)->GetNode().ActiveSelf());
}

TEST_F(ShopFixture, WithoutASpecialSectionThePanelIsHidden) {
    Open({{1, "Coins", {{.id = 11}}}});
    EXPECT_FALSE(controller->View()->SpecialOfferPanel()->GetNode().ActiveSelf());
    EXPECT_EQ(controller->View()->Sections().size(), 1U);
}

// A section whose every item is bought out is not shown empty at the next start.
TEST_F(ShopFixture, ASectionBoughtOutIsHiddenAtTheNextStart) {
    Open({{0, "Special", {{.id = 1, .availability = 1}}}, {1, "Coins", {{.id = 11, .availability = 1}, {.id = 12}}}});
    Click(1);
    ClaimEnds();
    Click(11);
    ClaimEnds();
    Reopen();
    EXPECT_FALSE(controller->View()->SpecialOfferPanel()->GetNode().ActiveSelf());
    ASSERT_EQ(controller->View()->Sections().size(), 1U);
    EXPECT_TRUE(controller->View()->Sections()[0].Get()->GetNode().ActiveSelf());
    EXPECT_NE(ItemOf(12), nullptr);
}

// Lifetime, daily and cooldown limits after a free claim.
TEST_F(ShopFixture, LimitsAfterAClaim) {
    Open({{1, "Free", {{.id = 11, .availability = 1}, {.id = 12, .availabilityPerDay = 1}, {.id = 13, .availabilityPerDay = 0},
                       {.id = 14, .cooldown = 10.0F}, {.id = 15}}}});
    // Availability 1: the card leaves the shop and is not made again.
    Click(11);
    ClaimEnds();
    EXPECT_EQ(Limits(11).Amount, 0);
    EXPECT_EQ(ItemOf(11), nullptr);
    // A day's last purchase (1 left, or a record at 0) rests until midnight.
    for (int id : {12, 13}) {
        Click(id);
        ClaimEnds();
        EXPECT_EQ(Limits(id).AmountPerDay, 0) << id;
        EXPECT_FALSE(ItemOf(id)->Timer()->IsItemAvailable()) << id;
        EXPECT_FALSE(ItemOf(id)->GetNode().GetComponent<ShopItemView>()->BuyButton()->Interactable()) << id;
    }
    // A cooldown locks the card and counts down; no limit locks an unlimited one.
    Click(14);
    ClaimEnds();
    Click(15);
    ClaimEnds();
    EXPECT_TRUE(ItemOf(15)->Model()->IsItemAvailable());
    EXPECT_TRUE(ItemOf(15)->Timer()->IsItemAvailable());
    auto* resting = ItemOf(14);
    EXPECT_FALSE(resting->Model()->IsItemAvailableByTimer());
    loop.AdvanceTime(1000);
    EXPECT_EQ(resting->GetNode().GetComponent<ShopItemView>()->CountdownLabel()->GetText(), "00:00:07");
    loop.AdvanceTime(8000);
    EXPECT_TRUE(resting->Model()->IsItemAvailableByTimer());
    EXPECT_TRUE(resting->GetNode().GetComponent<ShopItemView>()->BuyButton()->Interactable());
    // Coins of five claims, each reported as free.
    EXPECT_EQ(Coins(), 100 + 5 * 100);
    Reopen();
    EXPECT_EQ(ItemOf(11), nullptr);
}

// The daily amount comes back once per new day, however often the shop is shown.
TEST_F(ShopFixture, TheDailyAmountIsRestoredOncePerDay) {
    const std::int64_t yesterday = Engine::Device::Clock::DatePart(clock->now) - Clock::DAY;
    Limits(11) = {-1, 0, 0, yesterday};
    Open({{1, "Daily", {{.id = 11, .availabilityPerDay = 2}}}});
    EXPECT_EQ(Limits(11).AmountPerDay, 2);
    EXPECT_EQ(Limits(11).DailyRestoreDay, Engine::Device::Clock::DatePart(clock->now));
    Click(11);
    ClaimEnds();
    Click(11);
    ClaimEnds();
    EXPECT_EQ(Limits(11).AmountPerDay, 0);
    for (int i = 0; i < 2; ++i) {
        controller->Hide();
        Frame();
        controller->Show("again");
        Frame();
    }
    EXPECT_EQ(Limits(11).AmountPerDay, 0);
    // The next day, once.
    clock->now += Clock::DAY;
    controller->Hide();
    Frame();
    controller->Show("tomorrow");
    Frame();
    EXPECT_EQ(Limits(11).AmountPerDay, 2);
}

TEST_F(ShopFixture, ACoinsPriceTakesItsWholePartAndAShortWalletShowsTheDialog) {
    users->Profile()->Coins()->SetAmount(150);
    Open({{1, "Coins", {{.id = 11, .priceType = PriceType::Coins, .price = 99.9F}}}});
    Click(11);
    EXPECT_EQ(Coins(), 150 - 99 + 100);
    ClaimEnds();
    users->Profile()->Coins()->SetAmount(98);
    Click(11);
    EXPECT_EQ(Coins(), 98);
    ASSERT_TRUE(DialogShown());
    const auto* model = DialogModel();
    EXPECT_EQ(model->HeaderText, "Not enough coins");
    EXPECT_EQ(model->ContextText, "You don't have enough coins to claim this offer");
    EXPECT_EQ(model->AcceptText, "OK");
    EXPECT_EQ(model->SheepType, Popups::DefaultDialogModel::SheepHeaderType::Sad);
    EXPECT_EQ(model->AcceptButtonColor, Configs::ButtonColor::blue);
    EXPECT_TRUE(model->HideCloseCross);
    EXPECT_FALSE(ItemOf(11)->Model()->IsItemAvailable());
    EXPECT_TRUE(Blocked());
    Accept();
    EXPECT_TRUE(ItemOf(11)->Model()->IsItemAvailable());
    EXPECT_FALSE(Blocked());
}

// A pack whose sheep the flock cannot take is not sold, and says so.
TEST_F(ShopFixture, ASheepPackWaitsForRoomInTheFlock) {
    auto flock = users->Profile()->Energy();
    flock->SetAmount(flock->GetLimit() - 3);
    Open({{2, "Sheep", {{.id = 21, .priceType = PriceType::Coins, .price = 10.0F, .rewards = {{RewardTypeId::Sheep, 5}}},
                        {.id = 22, .priceType = PriceType::Coins, .price = 10.0F, .rewards = {{RewardTypeId::Sheep, 3}}}}}});
    auto* full = ItemOf(21)->GetNode().GetComponent<ShopItemView>();
    EXPECT_EQ(full->PriceLabel()->GetText(), ShopItemView::FLOCK_FULL_TEXT);
    EXPECT_FALSE(full->BuyButton()->Interactable());
    Click(22);
    ClaimEnds();
    EXPECT_EQ(flock->GetAmount(), flock->GetLimit());
    EXPECT_EQ(Coins(), 90);
}

// While one claim runs the whole shop is blocked; showing the shop unblocks it.
TEST_F(ShopFixture, AClaimBlocksTheShopUntilItsWaitEnds) {
    Open({{1, "Free", {{.id = 11}, {.id = 12}}}});
    blockSignals.clear();
    Click(11);
    EXPECT_TRUE(Blocked());
    EXPECT_EQ(blockSignals, (std::vector<bool>{true, true}));
    EXPECT_FALSE(ItemOf(12)->Model()->IsItemAvailable() && !Blocked());
    ClaimEnds();
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(blockSignals.back(), false);
    controller->View()->SetShopBlockPanelActiveStatus(true);
    controller->Hide();
    controller->Show("again");
    EXPECT_FALSE(Blocked());
}

// The claim's steps: rewards applied with their reason, then the wait, then the live-ops event
// and the booster reports.
TEST_F(ShopFixture, AClaimGrantsReportsAndPublishesInOrder) {
    Open({{3, "Boosters", {{.id = 31, .priceType = PriceType::Coins, .price = 50.0F,
                            .rewards = {{RewardTypeId::BoosterTrimmerStrike, 3}, {RewardTypeId::Coins, 20}}}}}});
    Click(31);
    EXPECT_TRUE(liveOps->events.empty());
    ClaimEnds();
    EXPECT_EQ(Coins(), 100 - 50 + 20);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"in_game_purchase"}));
    EXPECT_EQ(nlohmann::json(liveOps->events[0].parameters),
              nlohmann::json(ShopItemController::InGamePurchaseParameters("item 31", "-", 1)));
    const std::vector<std::string> expected{"analytics:in-game - 1", "analytics:booster TrimmerStrike 3 Shop_PaidWithCoins"};
    EXPECT_EQ(recorder->journal, expected);
}

// A cooldown is written with every save of the record, not only at a pause.
TEST_F(ShopFixture, ARunningCooldownGoesIntoEverySaveOfTheRecord) {
    Open({{1, "Free", {{.id = 11, .cooldown = 600.0F}}}});
    Click(11);
    ClaimEnds();
    loop.AdvanceTime(100'000);
    users->saving.Raise();
    EXPECT_EQ(Limits(11).CooldownTimestamp, 600 - 101);
}

// Store purchases: "payment" before the approval dialog, the rewards and "in_game_purchase" only
// once the player accepts it; a failure shows the cancelled dialog.
TEST_F(ShopFixture, AStorePurchaseIsGrantedOnTheAccept) {
    shop->Add({1, "Coins", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                             .productId = "coins_1000"}}});
    StartStore();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Approve);
    Click(12);
    EXPECT_TRUE(Blocked());
    loop.AdvanceTime(500);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogModel()->HeaderText, "Purchased approved");
    EXPECT_EQ(DialogModel()->ContextText, "Your purchase was approved");
    EXPECT_EQ(DialogModel()->SheepType, Popups::DefaultDialogModel::SheepHeaderType::Happy);
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"payment"}));
    EXPECT_EQ(nlohmann::json(liveOps->events[0].parameters),
              nlohmann::json(ShopItemController::PaymentParameters("coins_1000", 0.99F, 1)));
    ASSERT_EQ(recorder->purchases.size(), 1U);
    EXPECT_TRUE(recorder->purchases[0].successful);
    EXPECT_FALSE(recorder->purchases[0].transactionId.empty());
    EXPECT_EQ(Coins(), 100);
    Accept();
    EXPECT_EQ(Coins(), 1100);
    ClaimEnds();
    EXPECT_EQ(EventNames(), (std::vector<std::string>{"payment", "in_game_purchase"}));
    EXPECT_FALSE(Blocked());
    EXPECT_EQ(store->Transactions().back().State, Store::TransactionState::Finished);

    store->ScriptOutcome(Store::PurchaseOutcome::Cancel);
    Click(12);
    loop.AdvanceTime(500);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogModel()->HeaderText, "Purchase cancelled");
    EXPECT_EQ(DialogModel()->ContextText, "Your purchase\n was cancelled");
    ASSERT_EQ(recorder->purchases.size(), 2U);
    EXPECT_FALSE(recorder->purchases[1].successful);
    EXPECT_FALSE(recorder->purchases[1].reason.empty());
    Accept();
    EXPECT_EQ(Coins(), 1100);
    EXPECT_TRUE(ItemOf(12)->Model()->IsItemAvailable());
    EXPECT_EQ(EventNames().size(), 2U);
}

// Store answers for another product, or for a purchase another card of the same product made,
// are not this card's: one payment is granted once.
TEST_F(ShopFixture, StoreAnswersReachOnlyTheCardThatStartedThePurchase) {
    shop->Add({1, "Coins", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                             .productId = "coins_1000"},
                            {.id = 13, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                             .productId = "coins_1000"},
                            {.id = 14, .priceType = PriceType::Dollar, .price = 4.99F, .rewards = {{RewardTypeId::Coins, 6000}},
                             .productId = "coins_6000"}}});
    StartStore();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Approve);
    Click(12);
    loop.AdvanceTime(500);
    Accept();
    ClaimEnds();
    EXPECT_EQ(Coins(), 1100);
    EXPECT_EQ(recorder->purchases.size(), 1U);
    EXPECT_TRUE(ItemOf(13)->Model()->IsItemAvailable());
    EXPECT_TRUE(ItemOf(14)->Model()->IsItemAvailable());
    const auto names = EventNames();
    EXPECT_EQ(std::count(names.begin(), names.end(), "payment"), 1);
}

// Killed while the approval dialog waits: the purchase stays with the store and the next start
// grants it, once.
TEST_F(ShopFixture, APurchaseKilledBeforeItsAcceptIsGrantedOnceAtTheNextStart) {
    shop->Add({1, "Coins", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                             .productId = "coins_1000"}}});
    StartStore();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Approve);
    Click(12);
    loop.AdvanceTime(500);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(Coins(), 100);
    // The kill: nothing is accepted, nothing more runs.
    controller.reset();
    iap.reset();
    store.reset();
    container.reset();
    Frame();
    for (int start = 0; start < 2; ++start) {
        StartStore();
        loop.AdvanceFrames(10);
        EXPECT_EQ(Coins(), 1100) << start;
        EXPECT_EQ(store->Transactions().back().State, Store::TransactionState::Finished) << start;
        iap.reset();
        store.reset();
    }
}

// A paid purchase the store service grants because no card waited for it (the card was hidden
// before the store answered) counts the item's limits down and reports it, once; the card
// follows the limits as after its own claim.
TEST_F(ShopFixture, APurchaseGrantedWhileItsCardWasHiddenCountsTheLimitsDown) {
    struct Case {
        int availability;
        int availabilityPerDay;
        bool offeredAgain;
        bool resting;
    };
    const Case cases[] = {
        {1, -1, false, false},   // the Starter Pack: gone for good
        {-1, 1, true, true},     // a day's last purchase: rests until midnight
        {-1, -1, true, false},   // unlimited: offered at once
    };
    shop->Add({1, "Offers", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                              .productId = "starter"}}});
    StartStore();
    // The player confirms the payment once the test says so.
    std::function<void(Store::PurchaseOutcome)> confirm;
    store->SetConfirmationHandler([&confirm](const Store::PurchaseRequest&, auto answer) { confirm = std::move(answer); });
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.availability << " " << c.availabilityPerDay);
        users->Profile()->Coins()->SetAmount(100);
        liveOps->events.clear();
        shop->sections.clear();
        shop->Add({1, "Offers", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F,
                                  .rewards = {{RewardTypeId::Coins, 1000}}, .availability = c.availability,
                                  .availabilityPerDay = c.availabilityPerDay, .productId = "starter"}}});
        users->Profile()->ShopItems()->Set("12", {c.availability, c.availabilityPerDay, 0, 0});
        if (controller) {
            controller->Dispose();
            controller.reset();
            Frame();
        }
        Open();
        confirm = nullptr;
        Click(12);
        controller->Hide();
        Frame();
        ASSERT_TRUE(confirm);
        confirm(Store::PurchaseOutcome::Approve);
        loop.AdvanceFrames(5);
        EXPECT_EQ(Coins(), 1100);
        EXPECT_EQ(Limits(12).Amount, c.availability > 0 ? c.availability - 1 : c.availability);
        EXPECT_EQ(Limits(12).AmountPerDay, c.availabilityPerDay > 0 ? c.availabilityPerDay - 1 : c.availabilityPerDay);
        ASSERT_EQ(EventNames(), (std::vector<std::string>{"in_game_purchase"}));
        EXPECT_EQ(nlohmann::json(liveOps->events[0].parameters),
                  nlohmann::json(ShopItemController::InGamePurchaseParameters("item 12", "starter", 1)));
        EXPECT_EQ(store->Transactions().back().State, Store::TransactionState::Finished);
        controller->Show("again");
        Frame();
        auto* card = ItemOf(12);
        ASSERT_EQ(card != nullptr, c.offeredAgain);
        if (card != nullptr) EXPECT_EQ(card->Timer()->IsItemAvailable(), !c.resting);
        EXPECT_FALSE(Blocked());
        Reopen();
        EXPECT_EQ(ItemOf(12) != nullptr, c.offeredAgain);
        EXPECT_EQ(EventNames().size(), 1U);
    }
}

// The one-time item bought and killed before its accept: the next start grants it once, counts
// it out and reports it once, and the shop does not offer it again.
TEST_F(ShopFixture, AOneTimeItemKilledBeforeItsAcceptIsNotOfferedAgain) {
    shop->Add({1, "Offers", {{.id = 12, .priceType = PriceType::Dollar, .price = 4.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                              .availability = 1, .productId = "starter"}}});
    StartStore();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Approve);
    Click(12);
    loop.AdvanceTime(500);
    ASSERT_TRUE(DialogShown());
    controller.reset();
    iap.reset();
    store.reset();
    container.reset();
    Frame();
    for (int start = 0; start < 2; ++start) {
        StartStore();
        loop.AdvanceFrames(10);
        EXPECT_EQ(Coins(), 1100) << start;
        EXPECT_EQ(Limits(12).Amount, 0) << start;
        const auto names = EventNames();
        EXPECT_EQ(std::count(names.begin(), names.end(), "in_game_purchase"), 1) << start;
        iap.reset();
        store.reset();
    }
    StartStore();
    Open();
    EXPECT_EQ(ItemOf(12), nullptr);
}

// Paid sheep are never capped away, also when the flock filled up between the click and the
// grant, on either path.
TEST_F(ShopFixture, PaidSheepAreNotCappedWhenTheFlockFilledUpMeanwhile) {
    shop->Add({2, "Sheep", {{.id = 21, .priceType = PriceType::Dollar, .price = 1.99F,
                             .rewards = {{RewardTypeId::Sheep, 5}, {RewardTypeId::Coins, 10}}, .productId = "sheep_5"}}});
    StartStore();
    std::function<void(Store::PurchaseOutcome)> confirm;
    store->SetConfirmationHandler([&confirm](const Store::PurchaseRequest&, auto answer) { confirm = std::move(answer); });
    auto flock = users->Profile()->Energy();
    for (const bool cardHidden : {true, false}) {
        SCOPED_TRACE(cardHidden ? "granted by the store service" : "granted by the card");
        flock->SetAmount(flock->GetLimit() - 5);
        if (controller) {
            controller->Dispose();
            controller.reset();
            Frame();
        }
        Open();
        confirm = nullptr;
        Click(21);
        if (cardHidden) {
            controller->Hide();
            Frame();
        }
        flock->SetAmount(flock->GetLimit());
        ASSERT_TRUE(confirm);
        confirm(Store::PurchaseOutcome::Approve);
        loop.AdvanceFrames(5);
        if (!cardHidden) Accept();
        EXPECT_EQ(flock->GetAmount(), flock->GetLimit() + 5);
        ClaimEnds();
    }
}

// A store that never answers gives the card and the shop back, with the cancelled dialog.
TEST_F(ShopFixture, AStoreThatNeverAnswersGivesTheCardBack) {
    shop->Add({1, "Coins", {{.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                             .productId = "coins_1000"}}});
    StartStore();
    Open();
    store->ScriptOutcome(Store::PurchaseOutcome::Hang);
    Click(12);
    loop.AdvanceTime(ShopItemController::STORE_ANSWER_TIMEOUT_MS - 1000);
    EXPECT_TRUE(Blocked());
    loop.AdvanceTime(2000);
    ASSERT_TRUE(DialogShown());
    EXPECT_EQ(DialogModel()->HeaderText, "Purchase cancelled");
    Accept();
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(ItemOf(12)->Model()->IsItemAvailable());
}

// A price type the shop cannot sell, and hiding the shop mid-purchase, leave nothing blocked.
TEST_F(ShopFixture, NothingStaysBlocked) {
    shop->Add({1, "Odd", {{.id = 11, .priceType = PriceType::None, .price = 1.0F},
                          {.id = 13, .priceType = static_cast<PriceType>(3), .price = 1.0F},
                          {.id = 12, .priceType = PriceType::Dollar, .price = 0.99F, .rewards = {{RewardTypeId::Coins, 1000}},
                           .productId = "coins_1000"}}});
    StartStore();
    Open();
    Click(11);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(ItemOf(11)->Model()->IsItemAvailable());
    Click(13);
    EXPECT_FALSE(Blocked());
    EXPECT_TRUE(ItemOf(13)->Model()->IsItemAvailable());
    store->ScriptOutcome(Store::PurchaseOutcome::Hang);
    Click(12);
    controller->Hide();
    Frame();
    EXPECT_TRUE(ItemOf(12)->Model()->IsItemAvailable());
    controller->Show("again");
    EXPECT_FALSE(Blocked());
}

}  // namespace
