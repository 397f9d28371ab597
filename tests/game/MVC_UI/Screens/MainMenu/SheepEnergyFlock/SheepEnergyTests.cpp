/*
 * Checks the flock panel of the main menu: its texts, the countdown, buying the missing sheep with
 * coins, the dialog for too few coins, and the daily top-up of the lobby ad views. A test sets the
 * wallets and the clock, calls Panel() to build and show the menu, then taps, raises the countdown
 * or moves the day. Results are read from the texts and wallets and from three recorders: the
 * clicks, the balance reports and the openings seen by the probe.
 */
#include <gtest/gtest.h>

#include "tests/game/MVC_UI/Screens/MainMenu/SheepEnergyFlock/SheepEnergyFixture.h"

namespace RamfoldTests::SheepEnergy {
namespace {

using namespace std::chrono_literals;
using Duration = Services::SheepRegenerator::Duration;

class SheepEnergyTest : public ::testing::Test, public FlockFixture {
protected:
    bool CoinsButtonShown() { return PanelView().SheepCoinsButton()->GetNode().ActiveSelf(); }
    void Countdown(Duration span) {
        regenerator->countdown.Raise(span);
        Frame();
    }
    // The dialog the shortfall opened, with its model.
    Popups::DefaultDialogController& Dialog() {
        // Built on first use. A test that expects the dialog calls this before the tap, so that
        // the dialog is there when the panel asks the loader to open it.
        if (!dialog) dialog = MakeDialog();
        return *dialog;
    }
    std::unique_ptr<Popups::DefaultDialogController> dialog;
};

std::string Text(Engine::UI::Text* text) { return text != nullptr ? text->GetText() : "<none>"; }

TEST(SheepEnergyTextsTest, TheTextsFollowTheFlockItsLimitAndTheCountdown) {
    struct Case {
        int sheep, limit, price;
        std::string amount, limitText, counter;
        bool button;
        std::string buttonSheep, cost;
    };
    // The button offers the limit less the amount, at the price per sheep: 12 - 7 = 5 sheep for 5
    // * 100 = 500 coins. Its texts are filled even while it is hidden, hence "+-1" and "-100" for
    // 13 sheep of 12. In the last row 12 * 2'000'000'000 is 24'000'000'000, shown as "24B".
    const std::vector<Case> cases{
        {7, 12, 100, "7/", "12", "+1 sheep: 00:04:09", true, "+5", "500"},
        {12, 12, 100, "12/", "12", "Your flock is full", false, "+0", "0"},
        // Rewards may carry the flock above its limit: still counting, nothing to buy.
        {13, 12, 100, "13/", "12", "+1 sheep: 00:04:09", false, "+-1", "-100"},
        {0, 12, 25, "0/", "12", "+1 sheep: 00:04:09", true, "+12", "300"},
        // A price that 32 bits would wrap.
        {0, 12, 2'000'000'000, "0/", "12", "+1 sheep: 00:04:09", true, "+12", "24B"},
    };
    for (const auto& c : cases) {
        // A new fixture for each case, because Panel() builds the menu only once and the case's
        // values have to be in place before that. This is why the test is a plain TEST without a
        // shared fixture.
        FlockFixture f;
        f.levels->sheep->Coins = c.price;
        f.flock()->SetNewLimit(c.limit);
        f.flock()->SetAmount(c.sheep);
        f.Panel();
        auto& view = f.PanelView();
        f.regenerator->countdown.Raise(Duration(4min + 9s));
        EXPECT_EQ(Text(view.SheepAmountText()), c.amount) << c.sheep;
        EXPECT_EQ(Text(view.SheepLimitText()), c.limitText) << c.sheep;
        EXPECT_EQ(Text(view.SheepCounterText()), c.counter) << c.sheep;
        EXPECT_EQ(view.SheepCoinsButton()->GetNode().ActiveSelf(), c.button) << c.sheep;
        EXPECT_EQ(Text(view.SheepCoinsButtonSheepAmountText()), c.buttonSheep) << c.sheep;
        EXPECT_EQ(Text(view.SheepCoinsButtonCoinCostText()), c.cost) << c.sheep;
        EXPECT_FALSE(view.SheepAdsButton()->GetNode().ActiveSelf()) << "the ad button never shows";
        EXPECT_TRUE(f.log.Errors().empty()) << c.sheep;
    }
}

TEST_F(SheepEnergyTest, TheCountdownShowsHoursMinutesAndSecondsWithoutDays) {
    struct Case {
        Duration span;
        std::string text;
    };
    // Whole days are dropped, so 26 hours show as 02, and part seconds are cut, not rounded, so
    // 59.9 gives 59. Negative and infinite spans show zero; infinity has to be caught before any
    // conversion to an integer, which C++ leaves undefined for it.
    for (const auto& c : {Case{Duration(4min + 9s), "00:04:09"}, Case{Duration(26h + 3min + 4s), "02:03:04"},
                          Case{Duration(59.9), "00:00:59"}, Case{Duration(-3.0), "00:00:00"},
                          Case{Duration(std::numeric_limits<double>::infinity()), "00:00:00"}}) {
        EXPECT_EQ(Menu::SheepEnergyController::FormatTimeLeft(c.span), c.text) << c.span.count();
    }
}

TEST_F(SheepEnergyTest, TheCounterFollowsTheFlockAsItChanges) {
    flock()->SetAmount(11);
    Panel();
    Countdown(Duration(3min));
    EXPECT_EQ(Text(PanelView().SheepCounterText()), "+1 sheep: 00:03:00");
    // No countdown is raised after this, so the wallet's own change has to redraw the counter and
    // hide the button.
    flock()->SetAmount(12);
    EXPECT_EQ(Text(PanelView().SheepCounterText()), "Your flock is full");
    EXPECT_FALSE(CoinsButtonShown());
    // A higher limit makes a full flock short again: 15 - 12 = 3 sheep, and the button comes back.
    flock()->SetNewLimit(15);
    EXPECT_EQ(Text(PanelView().SheepLimitText()), "15");
    EXPECT_EQ(Text(PanelView().SheepCoinsButtonSheepAmountText()), "+3");
    EXPECT_TRUE(CoinsButtonShown());
}

TEST_F(SheepEnergyTest, BuyingTakesThePriceOfTheMissingSheepAndFillsTheFlock) {
    flock()->SetAmount(7);
    Panel();
    Tap(PanelView().SheepCoinsButton()->GetNode());
    // Five sheep were missing at 100 coins each, so 500 of the 2000 coins are gone.
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1500);
    EXPECT_EQ(flock()->GetAmount(), 12);
    EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"buy_sheep Not_Set enriched"}));
    // The sheep are reported before the coins, and both reports already see the final wallets, so
    // both changes have to be made before the first report is sent.
    EXPECT_EQ(listener->reports, (std::vector<std::string>{"Sheep PaidWithCoins Lobby at 12 sheep 1500 coins",
                                                           "Coins PaidWithCoins Lobby at 12 sheep 1500 coins"}));
    EXPECT_FALSE(CoinsButtonShown());
    EXPECT_TRUE(probe->shown.empty());
}

TEST_F(SheepEnergyTest, TheMissingSheepAreReadFromTheWalletWhenTheButtonIsPressed) {
    flock()->SetAmount(7);
    auto& panel = Panel();
    // A refill lands after the last redraw: only the four sheep still missing are charged.
    flock()->SetAmount(8);
    // Called directly because the second purchase below could not be tapped: the button is hidden
    // once the flock is full. Four sheep at 100 coins leave 1600 of 2000.
    panel.BuySheepsByCoins();
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1600);
    EXPECT_EQ(flock()->GetAmount(), 12);
    // A flock that became full meanwhile costs nothing.
    panel.BuySheepsByCoins();
    EXPECT_EQ(profile()->Coins()->GetAmount(), 1600);
    // Both come from the first purchase, one for the sheep and one for the coins; the call on a
    // full flock reports nothing.
    EXPECT_EQ(listener->reports.size(), 2u);
}

TEST_F(SheepEnergyTest, TooFewCoinsOpenTheDialogThatLeadsToTheShop) {
    // Made before the tap, so that the loader has a dialog to open.
    Dialog();
    flock()->SetAmount(7);
    // One coin less than the 500 that five missing sheep cost.
    profile()->Coins()->SetAmount(499);
    Panel();
    Tap(PanelView().SheepCoinsButton()->GetNode());
    EXPECT_EQ(profile()->Coins()->GetAmount(), 499);
    EXPECT_EQ(flock()->GetAmount(), 7);
    EXPECT_TRUE(listener->reports.empty());
    ASSERT_EQ(probe->shown,
              (std::vector<std::string>{"popup QuorvexGames.Ramfold.MVC.Popups.DefaultDialogController Not_Set"}));
    const auto& model = Dialog().Model();
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->HeaderText, "Not enough coins");
    EXPECT_EQ(model->ContextText, "You don't have enough coins to complete this action");
    EXPECT_EQ(model->AcceptText, "Go to store");
    EXPECT_EQ(model->AcceptButtonColor, Services::Configs::ButtonColor::blue);
    EXPECT_EQ(model->SheepType, Popups::DefaultDialogModel::SheepHeaderType::Sad);
    // Declining has no action of its own.
    EXPECT_FALSE(model->DeclineAction);

    // Without a shop in the scene, accepting says so and the menu stays.
    clickAnalytics->clicks.clear();
    Dialog().Accept();
    EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"shop Not_Enough_Coins enriched"}));
    EXPECT_EQ(log.Errors().size(), 1u);
    EXPECT_TRUE(View()->GetNode().ActiveSelf());

    // With the shop registered, the same path from button to dialog now ends there, and the shop
    // is told the source it was opened from.
    BindShop();
    Tap(PanelView().SheepCoinsButton()->GetNode());
    Dialog().Accept();
    EXPECT_EQ(shop.sources, (std::vector<std::string>{"Not_Enough_Coins"}));
}

TEST_F(SheepEnergyTest, WithoutASheepConfigurationThePanelShowsTheFlockAndSellsNothing) {
    // Removed before the panel starts, so the panel never learns a price.
    header.configs->Forget<Services::Configs::ISheepConfig>();
    flock()->SetAmount(7);
    Panel();
    Countdown(Duration(1min));
    EXPECT_FALSE(log.Errors().empty());
    EXPECT_EQ(Text(PanelView().SheepAmountText()), "7/");
    EXPECT_EQ(Text(PanelView().SheepCounterText()), "+1 sheep: 00:01:00");
    EXPECT_FALSE(CoinsButtonShown());
    // Called directly, as the button is hidden. Five sheep are missing and there are 2000 coins,
    // so only the unknown price can be what stops the purchase.
    Panel().BuySheepsByCoins();
    EXPECT_EQ(profile()->Coins()->GetAmount(), 2000);
    EXPECT_EQ(flock()->GetAmount(), 7);
}

TEST_F(SheepEnergyTest, ANewDayTopsUpTheLobbyAdViewsOnceWhateverTheShowings) {
    const auto ads = profile()->AdsLobby();
    ads->SetNewLimit(10);
    ads->SetAmount(1);
    clock->newDay = true;
    Panel();
    // The top-up adds three views: 1 + 3 = 4, below the limit of 10.
    EXPECT_EQ(ads->GetAmount(), 4);
    EXPECT_TRUE(Panel().IsCheckingAds());
    // The new-day test holds until the game is paused; showing the menu again adds nothing.
    for (int i = 0; i < 3; ++i) {
        // newDay is still true at each of these showings, so it is the unchanged date that has to
        // keep the panel from adding three more.
        menu->Hide();
        EXPECT_FALSE(Panel().IsCheckingAds());
        menu->Show("End_Game");
        Advance(50);
    }
    EXPECT_EQ(ads->GetAmount(), 4);
    // The next day tops up again, capped at the limit.
    ads->SetAmount(8);
    // The flag stays as it was and only the date moves, which is enough for another top-up at the
    // next showing. 8 + 3 would be 11, so the limit cuts it to 10.
    clock->NextDay();
    menu->Hide();
    menu->Show("End_Game");
    Advance(50);
    EXPECT_EQ(ads->GetAmount(), 10);
    // The ad views are no sheep: nothing is reported as a flock change.
    EXPECT_TRUE(listener->reports.empty());
    EXPECT_FALSE(PanelView().SheepAdsButton()->GetNode().ActiveSelf());
    EXPECT_TRUE(log.Errors().empty());
}

TEST_F(SheepEnergyTest, AMenuHiddenBeforeTheNewDaysConfigurationArrivesKeepsNoAdsTimer) {
    const auto ads = profile()->AdsLobby();
    ads->SetNewLimit(10);
    ads->SetAmount(1);
    clock->newDay = true;
    // Longer than the 100 ms that Panel() runs, so the menu is hidden while the configuration is
    // still on its way; the 1000 ms after that let it arrive.
    header.configs->DelayOf<Services::Configs::ISheepConfig>(500);
    Panel();
    menu->Hide();
    Advance(1000);
    EXPECT_EQ(ads->GetAmount(), 4);  // the day's top-up still counts
    // The configuration arrived while the menu was hidden, so it must not start the timer; the
    // next Show does.
    EXPECT_FALSE(Panel().IsCheckingAds());
    menu->Show("End_Game");
    Advance(50);
    EXPECT_TRUE(Panel().IsCheckingAds());
    // Still four: the late top-up already counted for this day, so showing the menu adds nothing.
    EXPECT_EQ(ads->GetAmount(), 4);
}

TEST_F(SheepEnergyTest, NoNewDayLeavesTheAdViewsAlone) {
    profile()->AdsLobby()->SetAmount(2);
    Panel();
    // Two seconds with the menu on show and newDay left false, which gives a running check time to
    // add views if it wrongly would.
    Advance(2000);
    EXPECT_EQ(profile()->AdsLobby()->GetAmount(), 2);
}

}  // namespace
}  // namespace RamfoldTests::SheepEnergy
