/*
 * Checks which analytics calls AppsFlyerSource turns into attribution events, and what each event
 * carries. A test passes a lambda to Sent, which runs it on the source and renders what
 * Attribution recorded as one string per event, so the name, key order, type tag and value are
 * compared together. Attribution's state is static and outlives a test, so the fixture resets it
 * on both sides. The player values come from the shared PlayerListener fake. A second test repeats
 * a purchase under comma-decimal locales.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <locale>
#include <memory>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Sdk/Attribution.h"
#include "game/Services/Analytics/Sources/AppsFlyerSource.h"
#include "tests/game/Services/Analytics/Sources/SourceFakes.h"

namespace QuorvexGames::Ramfold::Services::Analytics {
namespace {

using Configs::PriceType;
using Configs::RewardTypeId;
using Engine::Sdk::Attribution;
using Testing::Describe;

// Map order: keys sorted.
constexpr const char* COMMON =
    "coins_balance:text=150; kinoa_user_id:text=u-42; player_level:text=3; quorvex_user_id:text=u-42; "
    "sheep_balance:text=7";

class AppsFlyerSourceTest : public ::testing::Test {
protected:
    void SetUp() override {
        Attribution::ResetForTests();
        Attribution::Start();
    }
    void TearDown() override { Attribution::ResetForTests(); }

    std::vector<std::string> Sent(const std::function<void(AppsFlyerSource&)>& send) {
        // Clearing first limits the result to what this one call sent. A call that sends nothing
        // gives an empty vector, which is how ignored operations are recognised.
        Attribution::ClearSentEvents();
        send(source);
        std::vector<std::string> out;
        for (const auto& e : Attribution::SentEvents()) out.push_back(e.Name + " {" + Describe(e.Parameters) + "}");
        return out;
    }

    // Built with the fixture, so before SetUp resets and starts Attribution; the tests send only
    // after that start.
    AppsFlyerSource source{std::make_shared<Testing::PlayerListener>()};
};

TEST_F(AppsFlyerSourceTest, AttributionEventsCarryTheirTextValues) {
    using V = std::vector<std::string>;
    // The last argument of RealMoneyPurchase decides whether the player entries are added: false
    // gives five parameters, true merges in five more, and the whole set stays sorted by key.
    // Prices carry no padding, so 1.99F becomes "1.99" and 4.0F becomes "4".
    struct Case {
        const char* what;
        std::function<void(AppsFlyerSource&)> send;
        V expected;
    };
    const std::string c = COMMON;
    const std::vector<Case> cases{
        {"failed purchase, no common",
         [](auto& s) { s.RealMoneyPurchase("coins_pack", {}, 1.99F, false, "Shop", PriceType::Dollar, "tx", "why", false); },
         {"purchase {currency:text=Dollar; price:text=1.99; product_id:text=coins_pack; source:text=Shop; "
          "status:text=False}"}},
        {"successful purchase with common",
         [](auto& s) { s.RealMoneyPurchase("p", {}, 4.0F, true, "Shop", PriceType::Dollar, "tx", "", true); },
         {"purchase {" + std::string("coins_balance:text=150; currency:text=Dollar; kinoa_user_id:text=u-42; "
                                     "player_level:text=3; price:text=4; product_id:text=p; quorvex_user_id:text=u-42; "
                                     "sheep_balance:text=7; source:text=Shop; status:text=True}")}},
        {"coin purchase always has common",
         [](auto& s) {
             // The final false does not drop the player entries here, unlike in RealMoneyPurchase.
             // The bought reward is not sent either.
             s.InGameCurrencyPurchase("booster", PriceType::Coins, {Testing::MakeReward(RewardTypeId::Coins, 1)}, "Shop",
                                      250.0F, false);
         },
         {"soft_purchase {coins_balance:text=150; currency:text=Coins; kinoa_user_id:text=u-42; player_level:text=3; "
          "price:text=250; product_id:text=booster; quorvex_user_id:text=u-42; sheep_balance:text=7; "
          "source:text=Shop}"}},
        {"match end: only the common entries",
         [](auto& s) {
             // None of the match figures may appear in the event, and the closing false still
             // leaves the player entries in.
             s.GameEnded(true, 1, 2, 3, 4, 5, 6, 7, 8, "bot", 9, 10, 11, 12, "m", true, true, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                         false);
         },
         {"game_played {" + c + "}"}},
        {"tutorial", [](auto& s) { s.TutorialCompleted(); }, {"tutorial_completed {" + c + "}"}},
        {"ad watched", [](auto& s) { s.AdCompleted("Not_Enough_Sheep", false); },
         {"ad_watched {" + std::string("coins_balance:text=150; kinoa_user_id:text=u-42; player_level:text=3; "
                                       "quorvex_user_id:text=u-42; sheep_balance:text=7; source:text=Not_Enough_Sheep}")}},
        {"level started", [](auto& s) { s.StartLevel("3"); }, {"level_started {" + c + "}"}},
        {"ignored: impression, click, balance, the rest",
         [](auto& s) {
             // All twelve calls share one case, because a single event from any of them makes the
             // result non-empty and shows its name in the failure.
             s.Impression("Lobby", "Not_Set", true);
             s.Click("Play", "Lobby", true);
             s.BalanceChanged(RewardTypeId::Coins, 5, 10, User::BalanceChangeReason::GameWon, "End_Game", true);
             s.TutorialStepStarted("Step", 1);
             s.PurchaseAttempt("p", {}, 1.0F, "Shop", PriceType::Dollar, true);
             s.BoosterInGameCurrencyPurchase("BoosterBladeRunner", 1, "Shop");
             s.InternetPopupClosed(3.0);
             s.UserLevelUp();
             s.FinishLevel("1");
             s.ProgressLevel("1", 0.5F);
             s.SkipLevel("1");
             s.PlayButtonClicked(3, true, true);
         },
         {}},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(Sent(k.send), k.expected);
    }
}

// Writes 1234.5 as "1.234,5" wherever a stream formats with the global C++ locale: groups of
// three, with point and comma swapped.
struct CommaDecimal : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
    char do_thousands_sep() const override { return '.'; }
    std::string do_grouping() const override { return "\3"; }
};

// A machine whose locale writes "1,99" still sends "1.99": the C++ locale always (a made-up one),
// the C locale where the machine has a comma locale installed.
TEST_F(AppsFlyerSourceTest, PricesIgnoreTheMachineLocale) {
    // Copied into a string because a later setlocale call may overwrite the text this pointer
    // refers to.
    const std::string before = std::setlocale(LC_ALL, nullptr);
    // The new locale owns the facet and deletes it, so there is no delete here.
    const std::locale globalBefore = std::locale::global(std::locale(std::locale::classic(), new CommaDecimal));
    bool comma = false;
    // setlocale returns null and changes nothing for a name that is not installed, so the loop
    // stops at the first that works.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "ru_RU.UTF-8"}) {
        if (std::setlocale(LC_ALL, name) != nullptr) {
            comma = true;
            break;
        }
    }
    const auto sent = Sent([](auto& s) { s.RealMoneyPurchase("p", {}, 1.99F, true, "Shop", PriceType::Dollar, "", "", false); });
    const auto small = AppsFlyerSource::PriceText(0.1F);
    const auto big = AppsFlyerSource::PriceText(1234.5F);
    // Both locales go back before any assertion, since a failing ASSERT_EQ returns at once and
    // would leave the changed locale to later tests.
    std::setlocale(LC_ALL, before.c_str());
    std::locale::global(globalBefore);
    if (!comma) GTEST_LOG_(INFO) << "no comma C locale installed here; checked with the C++ locale only";
    ASSERT_EQ(sent.size(), 1U);
    // The semicolon belongs to the search: it rules out longer text such as "1.990000".
    EXPECT_NE(sent[0].find("price:text=1.99;"), std::string::npos) << sent[0];
    EXPECT_EQ(small, "0.1");
    EXPECT_EQ(big, "1234.5");
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Analytics
