/*
 * Checks what the not-enough-sheep popup sells, charges and reports when the flock is smaller than
 * a match needs. Each test sets the flock, coins, limit or free-offer flag first, then calls Open,
 * and acts either by tapping a visible button or by calling ButtonClicked directly. The direct
 * call reaches the controller even when the button is hidden or the popup has closed. Results are
 * read from the profile, the listener's reports, the recorded clicks and the screens the probe
 * saw.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "game/Services/User/Data/UserData.h"
#include "tests/game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyFixture.h"

namespace RamfoldTests::SheepEnergy {
namespace {

using Actions = Popups::NotEnoughSheepController::ButtonActions;
using Json = nlohmann::ordered_json;

// The line the probe records when the popup sends the player on: the screen's name, then the
// popup's name as the source.
const std::string TO_PRE_GAME = "screen " + PRE_GAME_SCREEN + " Not_Enough_Sheep";

// A missing text element becomes a visible placeholder, so the comparison fails with a message
// instead of the test crashing.
std::string Text(Engine::UI::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

class NotEnoughSheepTest : public ::testing::Test, public FlockFixture {
protected:
    // A flock of 4 where a match needs 10, one sheep at 50 coins: the shipped example.
    void SetUp() override {
        levels->board = std::make_shared<MainMenu::BoardConfig>(10);
        levels->sheep->Coins = 50;
        flock()->SetAmount(4);
    }
    // Marks the one-time free offer as used, which makes the popup show the regular paid panel. It
    // must be set before Open for the panel choice to see it.
    void FreeTaken() { profile()->IsUserGotFreeSheeps()->SetValue(true); }
    void Open() {
        Popup().Show("Lobby");
        Frame();
        // What showing the popup itself recorded is dropped, so later checks see just the effects
        // of the test's own actions.
        probe->shown.clear();
        clickAnalytics->clicks.clear();
    }
    bool Active(Engine::Scene::Node* node) const { return node != nullptr && node->ActiveSelf(); }
    bool Active(Engine::UI::Button* button) const { return button != nullptr && button->GetNode().ActiveSelf(); }
    // Errors other than the missing pre-game screen, which this scene does not hold.
    std::vector<std::string> OtherErrors() const {
        std::vector<std::string> other;
        for (const auto& e : log.Errors())
            if (e.find("PreGameScreenController") == std::string::npos) other.push_back(e);
        return other;
    }
};

// The flock lacks 10 - 4 = 6 sheep, which cost 6 * 50 = 300, leaving 1700 of 2000 coins. Both
// reports quote 10 sheep and 1700 coins, so they are sent after both balances have changed.
TEST_F(NotEnoughSheepTest, BuyingTakesTheMissingSheepsPriceFillsTheFlockAndGoesToThePreGameScreen) {
    FreeTaken();
    Open();
    auto& view = PopupView();
    EXPECT_EQ(Text(view.MissingSheepText()), "6");
    EXPECT_EQ(Text(view.CoinsSheepAmountText()), "+6");
    EXPECT_EQ(Text(view.CoinsCostText()), "300");
    EXPECT_EQ(Text(view.DescriptionText()), "You need more \nsheep to play");
    EXPECT_TRUE(Active(view.RegularButtonsPanel()));
    EXPECT_FALSE(Active(view.OneTimeOfferButtonsPanel()));
    EXPECT_TRUE(Active(view.CoinsButton()));
    EXPECT_FALSE(Active(view.AdsButton()));
    EXPECT_FALSE(Active(view.OrObject()));

    Tap(view.CoinsButton()->GetNode());
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1700);
    EXPECT_EQ(flock()->GetAmount(), 10);
    EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"buy_sheep_with_coin Not_Enough_Sheep enriched"}));
    EXPECT_EQ(listener->reports,
              (std::vector<std::string>{"Sheep PaidWithCoins Not_Enough_Sheep at 10 sheep 1700 coins",
                                        "Coins PaidWithCoins Not_Enough_Sheep at 10 sheep 1700 coins"}));
    EXPECT_EQ(probe->shown, (std::vector<std::string>{TO_PRE_GAME}));
    EXPECT_FALSE(Popup().IsShown());
    EXPECT_FALSE(Popup().IsCheckingAds());
    EXPECT_TRUE(OtherErrors().empty());
}

TEST_F(NotEnoughSheepTest, TooFewCoinsTouchNothingAndLeadToTheShop) {
    FreeTaken();
    // One coin short of the price of 300, the closest amount that must still be refused.
    profile()->Coins()->SetAmount(299);
    // Without a shop in the scene that is an error line; the popup still closes.
    Open();
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_FALSE(Popup().IsShown());

    BindShop();
    Open();
    Tap(PopupView().CoinsButton()->GetNode());
    EXPECT_EQ(profile()->Coins()->GetAmount(), 299);
    EXPECT_EQ(flock()->GetAmount(), 4);
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_EQ(shop.sources, (std::vector<std::string>{"Not_Enough_Sheep"}));
    EXPECT_FALSE(Popup().IsShown());
}

// Six sheep at 2,000,000,000 cost 12,000,000,000. Cut to 32 signed bits that would be
// -884,901,888, a price any balance could pay.
TEST_F(NotEnoughSheepTest, PricesAreReadWhenThePopupShowsAndCountedIn64Bits) {
    FreeTaken();
    // Creates the popup before the price changes, so a price kept from construction would still
    // read 50.
    Popup();
    levels->sheep->Coins = 2'000'000'000;
    Open();
    EXPECT_EQ(Text(PopupView().CoinsCostText()), "12B");
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 2000) << "12 billion is more than 2000, not a wrapped small price";
    EXPECT_EQ(flock()->GetAmount(), 4);
}

TEST_F(NotEnoughSheepTest, TheFreeTopUpIsOfferedOnceAndStaysTakenAfterARestart) {
    Open();
    auto& view = PopupView();
    EXPECT_EQ(Text(view.DescriptionText()), "Get your free sheep \non us!");
    EXPECT_TRUE(Active(view.OneTimeOfferButtonsPanel()));
    EXPECT_FALSE(Active(view.RegularButtonsPanel()));

    Tap(view.ClaimFreeButton()->GetNode());
    EXPECT_EQ(flock()->GetAmount(), 10);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 2000);
    // The free claim is not logged as a coin click, and its single report covers the sheep, as no
    // coins moved.
    EXPECT_TRUE(clickAnalytics->clicks.empty());
    EXPECT_EQ(listener->reports, (std::vector<std::string>{"Sheep Free Not_Enough_Sheep at 10 sheep 2000 coins"}));
    EXPECT_EQ(probe->shown, (std::vector<std::string>{TO_PRE_GAME}));
    EXPECT_TRUE(profile()->IsUserGotFreeSheeps()->Value());

    // Short again: the regular offer.
    flock()->SetAmount(4);
    Open();
    EXPECT_EQ(Text(view.DescriptionText()), "You need more \nsheep to play");
    EXPECT_TRUE(Active(view.RegularButtonsPanel()));
    EXPECT_FALSE(Active(view.OneTimeOfferButtonsPanel()));

    // The saved record carries the claim into the next start.
    auto restored = std::make_shared<Services::User::Data::UserData>();
    // Writes the record to JSON and reads it into a fresh object, so the flag survives only if it
    // is really part of the saved data.
    Json(*users->data).get_to(*restored);
    restored->CompleteMissingParts(ProgressionFakes::NewPlayerConfig());
    EXPECT_TRUE(restored->Profile()->IsUserGotFreeSheeps()->Value());
    users->data = restored;
    // The old popup was built on the old record. Dropping it makes the next Open build a new one
    // on the restored record, and the view must be fetched again because the earlier reference
    // belonged to the old popup.
    popup->Dispose();
    popup.reset();
    flock()->SetAmount(4);
    Open();
    EXPECT_EQ(Text(PopupView().DescriptionText()), "You need more \nsheep to play");
    EXPECT_TRUE(OtherErrors().empty());
}

// The text states the full shortage of 6, but the limit of 8 leaves room for 8 - 4 = 4. Those 4
// are what is sold, for 4 * 50 = 200, so 1800 coins remain. With 8 of 10 sheep the popup stays
// open and no screen change follows.
TEST_F(NotEnoughSheepTest, AFlockLimitBelowTheMatchNeverChargesForSheepItCannotTake) {
    FreeTaken();
    flock()->SetNewLimit(8);
    Open();
    auto& view = PopupView();
    EXPECT_EQ(Text(view.MissingSheepText()), "6");
    EXPECT_EQ(Text(view.CoinsSheepAmountText()), "+4");
    EXPECT_EQ(Text(view.CoinsCostText()), "200");
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1800);
    EXPECT_EQ(flock()->GetAmount(), 8);
    EXPECT_EQ(listener->reports.size(), 2u);
    EXPECT_TRUE(Popup().IsShown()) << "still short of the match";
    EXPECT_TRUE(probe->shown.empty());

    // At the limit nothing more is sold, and the player hears why.
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1800);
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(Popup().IsShown());
}

// With the limit equal to the flock of 4 nothing can be added, so the flag stays unset and the
// offer is kept. Raising the limit to 6 lets 2 sheep in, and even that partial top-up uses the
// offer.
TEST_F(NotEnoughSheepTest, TheFreeTopUpIsSpentOnlyWhenItAddedSheep) {
    flock()->SetNewLimit(4);
    Open();
    Popup().ButtonClicked(Actions::SheepByFree);
    EXPECT_EQ(flock()->GetAmount(), 4);
    EXPECT_FALSE(profile()->IsUserGotFreeSheeps()->Value());
    EXPECT_EQ(log.Errors().size(), 1u);

    // With room for two: they are added and the offer is used up, though the match still lacks sheep.
    flock()->SetNewLimit(6);
    Popup().ButtonClicked(Actions::SheepByFree);
    EXPECT_EQ(flock()->GetAmount(), 6);
    EXPECT_TRUE(profile()->IsUserGotFreeSheeps()->Value());
    EXPECT_TRUE(probe->shown.empty());
    EXPECT_TRUE(Popup().IsShown());
}

TEST_F(NotEnoughSheepTest, EnoughSheepCloseThePopupAndNothingIsSpentOnThem) {
    Open();
    // A refill while it is open.
    flock()->SetAmount(10);
    // The popup watches the flock while shown: reaching the 10 a match needs closes it without a
    // press.
    EXPECT_FALSE(Popup().IsShown());
    // A press that arrives afterwards finds nothing missing: no charge, the offer kept.
    Popup().ButtonClicked(Actions::SheepByFree);
    // Setting the flag between the two presses tries the paid path as well, in the state where the
    // free offer is gone.
    FreeTaken();
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(flock()->GetAmount(), 10);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 2000);
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_TRUE(probe->shown.empty());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(NotEnoughSheepTest, CloseAndTheButtonActions) {
    Open();
    Tap(PopupView().CloseButton()->GetNode());
    EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"close_button Not_Enough_Sheep enriched"}));
    EXPECT_FALSE(Popup().IsShown());
    Popup().ButtonClicked(Actions::SheepByAds);
    // The ads action adds no sheep here, and the flock stays at 4.
    EXPECT_EQ(flock()->GetAmount(), 4);
    // A value outside the known actions is rejected with an exception instead of being ignored.
    EXPECT_THROW(Popup().ButtonClicked(static_cast<Actions>(7)), std::out_of_range);
}

TEST_F(NotEnoughSheepTest, WithoutASheepConfigurationNothingIsSold) {
    FreeTaken();
    // Without the sheep configuration there is no price. The popup logs an error and hides the
    // coin button, and a direct call must still leave coins and flock alone, so a missing price is
    // not treated as zero.
    header.configs->Forget<Services::Configs::ISheepConfig>();
    Open();
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_FALSE(Active(PopupView().CoinsButton()));
    Popup().ButtonClicked(Actions::SheepByCoins);
    EXPECT_EQ(profile()->Coins()->GetAmount(), 2000);
    EXPECT_EQ(flock()->GetAmount(), 4);
}

}  // namespace
}  // namespace RamfoldTests::SheepEnergy
