#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/CoreUtilities/NumberFormatter.h"
#include "tests/game/MVC_UI/Popups/BoosterInventorySelect/BoosterInventoryFixture.h"

namespace {

using RamfoldTests::BoosterInventory::InventoryFixture;
using Slot = std::pair<int, int>;
constexpr Slot EMPTY{-1, 0};
using Reason = QuorvexGames::Ramfold::Services::User::BalanceChangeReason;
using RewardTypeId = QuorvexGames::Ramfold::Services::Configs::RewardTypeId;

struct BoosterInventoryPopup : ::testing::Test, InventoryFixture {};

TEST_F(BoosterInventoryPopup, AnEmptyInventoryLeavesEveryEntryLocked) {
    Boot(3, {});
    Open();
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Balance(), "500");
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(Entries()[i]->IsOpen());
        EXPECT_TRUE(ViewOf(i)->Locker()->ActiveSelf());
        EXPECT_FALSE(ViewOf(i)->SelectButton()->Interactable());
        EXPECT_FALSE(ViewOf(i)->BuyButton()->Interactable());
    }
    // Only the popup's own impression.
    EXPECT_EQ(recorder->impressions, (std::vector<std::string>{"BoosterInventory|Not_Set"}));
}

// Stacks fill the entries in inventory order; a count of 0 offers the pack, a count above 0 shows it.
TEST_F(BoosterInventoryPopup, EntriesShowTheStacksInOrderWithCounterOrBuyState) {
    offers->Set(1, 3, 5, 40);
    Boot(1, {{2, 0}, {1, 4}});
    Open();
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 3}, EMPTY, EMPTY}));  // the service equipped three at start

    const auto& empty = *Entries()[0]->Model();
    EXPECT_EQ(empty.ID(), 2);
    EXPECT_EQ(empty.Amount(), 0);
    EXPECT_TRUE(ViewOf(0)->BuyButton()->Interactable());
    EXPECT_EQ(State(0), "Buy");
    EXPECT_EQ(ViewOf(0)->BuyButtonText()->GetText(), "x3 300");
    EXPECT_EQ(ViewOf(0)->BoosterImage()->SpriteKey, "boosters/mowmentum_logo");
    EXPECT_EQ(ViewOf(0)->BuyButtonBoosterImage()->SpriteKey, "boosters/mowmentum_logo");

    const auto& held = *Entries()[1]->Model();
    EXPECT_EQ(held.ID(), 1);
    EXPECT_EQ(held.Amount(), 1);  // four owned, three in the slot
    EXPECT_EQ(ViewOf(1)->CounterText()->GetText(), "1");
    EXPECT_FALSE(ViewOf(1)->BuyButton()->Interactable());
    EXPECT_EQ(State(1), "Counter");
    EXPECT_EQ(ViewOf(1)->BuyButtonText()->GetText(), "x5 200");
    EXPECT_FALSE(ViewOf(1)->Locker()->ActiveSelf());

    EXPECT_FALSE(Entries()[2]->IsOpen());
    EXPECT_TRUE(ViewOf(2)->Locker()->ActiveSelf());
    // The popup's, then its open entries' (the slots on the popup report under their own context).
    std::vector<std::string> shown;
    for (const auto& line : recorder->impressions)
        if (line.find("|Not_Set") != std::string::npos) shown.push_back(line);
    EXPECT_EQ(shown, (std::vector<std::string>{"BoosterInventory|Not_Set", "MowMentum|Not_Set", "BladeRunner|Not_Set"}));
}

// Equip goes one booster at a time into the slot; the last one leaves the entry in the buy state
// without the equip animation, and so does a tap the slot cannot take.
TEST_F(BoosterInventoryPopup, EquipFillsTheSlotUntilTheStackIsUsedUp) {
    offers->Set(0, 1, 3, 100);
    offers->Set(1, 3, 3, 100);
    Boot(2, {});
    // Added after the start, which would have equipped them.
    boosters->AddBoosterToInventory(1, 2);
    boosters->AddBoosterToInventory(0, 2);
    Open();
    ASSERT_EQ(Entries()[0]->Model()->ID(), 1);
    std::vector<int> slotReports;
    auto watch = boosters->SlotBoosterChanged().Subscribe([&](int slot) { slotReports.push_back(slot); });

    TapEntry(0);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 1}, EMPTY, EMPTY}));
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 1);
    EXPECT_EQ(State(0), "Equip");
    EXPECT_EQ(slotReports, (std::vector<int>{0}));

    Frames(40);
    TapEntry(0);  // the last one
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 2}, EMPTY, EMPTY}));
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 0);
    EXPECT_EQ(State(0), "Buy");
    EXPECT_TRUE(ViewOf(0)->BuyButton()->Interactable());

    TapEntry(0);  // nothing left: only the click
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 2}, EMPTY, EMPTY}));

    // Booster 0 has a cap of 1: the second one finds its slot full and stays in the inventory.
    TapEntry(1);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 2}, {0, 1}, EMPTY}));
    Frames(40);
    ASSERT_EQ(State(1), "Counter");
    TapEntry(1);
    EXPECT_EQ(Slots(), (std::vector<Slot>{{1, 2}, {0, 1}, EMPTY}));
    EXPECT_EQ(Entries()[1]->Model()->Amount(), 1);
    EXPECT_EQ(State(1), "Counter");
    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"BladeRunner|Not_Set", "BladeRunner|Not_Set", "BladeRunner|Not_Set",
                                                          "TrimmerStrike|Not_Set", "TrimmerStrike|Not_Set"}));
}

TEST_F(BoosterInventoryPopup, EquipWithoutAnOpenSlotChangesNothing) {
    Boot(0, {{0, 2}});
    Open();
    TapEntry(0);
    EXPECT_EQ(Slots(), (std::vector<Slot>{EMPTY, EMPTY, EMPTY}));
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 2);
    EXPECT_EQ(State(0), "Counter");
}

// A booster the slots on the popup give back shows in its entry's count at once.
TEST_F(BoosterInventoryPopup, EntriesFollowTheSlotsWhileShown) {
    Boot(1, {{0, 2}});
    Open();
    ASSERT_EQ(Slots(), (std::vector<Slot>{{0, 2}, EMPTY, EMPTY}));
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 0);
    boosters->RemoveBoosterFromSlot(0);
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 2);
    Frames(2);
    EXPECT_NE(State(0), "Buy");
}

// Slot changes while the popup is closed do not play out when it opens again: the entry goes
// straight to the state of its latest count.
TEST_F(BoosterInventoryPopup, AReopenedEntryShowsOnlyItsLatestCount) {
    Boot(1, {{0, 2}});
    Open();
    ASSERT_EQ(State(0), "Buy");
    popup->Hide();
    boosters->RemoveBoosterFromSlot(0);  // two free for a moment
    boosters->EquipBoosters();
    popup->Show("Not_Set");
    std::vector<std::string> states;
    for (int i = 0; i < 60; ++i) {
        Frame();
        if (states.empty() || states.back() != State(0)) states.push_back(State(0));
    }
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 0);
    EXPECT_EQ(states, (std::vector<std::string>{"Buy"}));
}

TEST_F(BoosterInventoryPopup, BuyingWithExactlyTheCostEmptiesTheWalletAndRefillsTheStack) {
    Boot(1, {{0, 3}}, 300);
    Open();
    ASSERT_EQ(Entries()[0]->Model()->Amount(), 0);
    changes.clear();

    TapBuy(0);
    EXPECT_EQ(Coins(), 0);
    EXPECT_EQ(Balance(), "0");  // through the wallet, without reopening
    EXPECT_EQ(Stack(0), 6);
    EXPECT_EQ(Entries()[0]->Model()->Amount(), 3);
    EXPECT_EQ(ViewOf(0)->CounterText()->GetText(), "3");
    EXPECT_FALSE(ViewOf(0)->BuyButton()->Interactable());
    Frame();
    EXPECT_EQ(State(0), "Refilled");
    Frames(50);
    EXPECT_EQ(State(0), "Counter");
    EXPECT_FALSE(CoinsPopupShown());

    EXPECT_EQ(recorder->clicks, (std::vector<std::string>{"TrimmerStrike|pregame_booste_inventory_buy_booster"}));
    EXPECT_EQ(recorder->purchases, (std::vector<std::string>{"TrimmerStrike|3|pregame_booste_inventory_refill_offer"}));
    ASSERT_EQ(changes.size(), 2U);
    EXPECT_EQ(changes[0].RewardTypeId, RewardTypeId::Coins);
    EXPECT_EQ(changes[0].AddedAmount, -300);
    EXPECT_EQ(changes[0].NewAmount, 0);
    EXPECT_EQ(changes[0].Reason, Reason::PaidWithCoins);
    EXPECT_EQ(changes[0].Source, "BoosterInventory");
    EXPECT_EQ(changes[1].AddedAmount, 3);
    EXPECT_EQ(changes[1].NewAmount, 6);
    EXPECT_EQ(changes[1].Source, "BoosterInventory");
}

TEST_F(BoosterInventoryPopup, TheBalanceFollowsTheWalletAndOkCloses) {
    Boot(1, {});
    Open();
    Profile()->Coins()->TryAdd(1234567);
    EXPECT_EQ(Balance(), QuorvexGames::Ramfold::CoreUtilities::NumberFormatter::FormatNumber(std::int64_t{1235067}));
    Tap(popup->View()->OkButton()->GetNode());
    EXPECT_FALSE(Shown());
}

// Coins short: the not-enough-coins popup opens over this one, nothing is paid; each coin
// purchase there shows its amount on the entry for 1.5 s from its own notice.
TEST_F(BoosterInventoryPopup, TooFewCoinsOpenTheCoinShopAndShowWhatWasBought) {
    Boot(1, {{0, 3}}, 299);
    Open();
    TapBuy(0);
    EXPECT_TRUE(CoinsPopupShown());
    EXPECT_TRUE(Shown());
    EXPECT_EQ(Coins(), 299);
    EXPECT_EQ(Stack(0), 3);
    EXPECT_TRUE(recorder->purchases.empty());
    EXPECT_EQ(recorder->impressions.back(), "Not_Enough_Coins|Not_Set");

    coinsPopup->PurchaseSuccessful.Raise(1500);
    EXPECT_TRUE(CoinsGainShown(0));
    EXPECT_EQ(CoinsGainText(0), "1,500");
    loop.AdvanceTime(1000);
    coinsPopup->PurchaseSuccessful.Raise(25000);
    EXPECT_EQ(CoinsGainText(0), "25K");
    loop.AdvanceTime(501);  // 1.5 s after the first notice
    EXPECT_FALSE(CoinsGainShown(0));
    EXPECT_EQ(Stack(0), 3);  // nothing is bought by itself
}

// However often the coin shop was opened, one purchase there is one notice, and none once the
// inventory is closed.
TEST_F(BoosterInventoryPopup, OnePurchaseListenerPerEntryUntilThePopupCloses) {
    Boot(1, {{0, 3}, {1, 0}}, 10);
    Open();
    const auto before = coinsPopup->PurchaseSuccessful.Count();
    TapBuy(0);
    coinsPopup->Hide();
    TapBuy(0);
    TapBuy(1);
    EXPECT_EQ(coinsPopup->PurchaseSuccessful.Count(), before + 2);
    coinsPopup->Hide();
    popup->Hide();
    EXPECT_EQ(coinsPopup->PurchaseSuccessful.Count(), before);
    coinsPopup->PurchaseSuccessful.Raise(500);
    EXPECT_FALSE(CoinsGainShown(0));
}

// A refill offer that is missing or not positive is refused with an error, and the wallet stays.
TEST_F(BoosterInventoryPopup, ABrokenOfferBuysNothing) {
    struct Case {
        const char* name;
        bool configured;
        int amount;
        int price;
    };
    const Case cases[] = {
        {"no offer for the booster", false, 0, 0}, {"pack of 0", true, 0, 100},  {"price 0", true, 3, 0},
        {"negative pack", true, -3, 100},          {"negative price", true, 3, -100},
    };
    Boot(1, {{0, 3}, {1, 0}}, 1000);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        offers->parameters.erase(1);
        if (c.configured) offers->Set(1, 3, c.amount, c.price);
        levels->configurationsUpdated.Raise();
        Open();
        log.Clear();
        ASSERT_EQ(Entries()[1]->Model()->ID(), 1);
        TapBuy(1);
        EXPECT_TRUE(log.Contains("nothing is bought"));
        EXPECT_EQ(Coins(), 1000);
        EXPECT_EQ(Stack(1), 0);
        EXPECT_FALSE(CoinsPopupShown());
        popup->Hide();
    }
}

// The pack's total is reckoned in 64 bits: a price that wraps a 32-bit product is not a bargain.
TEST_F(BoosterInventoryPopup, APackPricedPast32BitsIsPricedInFull) {
    offers->Set(0, 3, 100000, 100000);
    Boot(1, {{0, 3}}, 2147483647LL);
    Open();
    EXPECT_EQ(ViewOf(0)->BuyButtonText()->GetText(), "x100000 10000000000");
    TapBuy(0);
    EXPECT_EQ(Coins(), 2147483647LL);
    EXPECT_EQ(Stack(0), 3);
    EXPECT_TRUE(CoinsPopupShown());
}

TEST_F(BoosterInventoryPopup, AConfigurationUpdateRepricesTheEntries) {
    Boot(1, {{0, 3}});
    Open();
    offers->Set(0, 3, 2, 250);
    levels->configurationsUpdated.Raise();
    EXPECT_EQ(Entries()[0]->Model()->AmountToBuy(), 2);
    EXPECT_EQ(ViewOf(0)->BuyButtonText()->GetText(), "x2 500");
}

}  // namespace
