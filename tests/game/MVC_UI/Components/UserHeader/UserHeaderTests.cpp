/*
 * Checks the user header from its starting balances to its buttons, badge and avatar. The tests
 * change the profile, the catalogue or the configured states, let frames pass, and then read the
 * view's texts and nodes, the model's numbers, and the records of clicks, shown screens and log
 * lines. What is set before the header is made counts as its starting state, while a change made
 * afterwards is animated or reacted to. Tests that go through several cases make a new fixture for
 * each, since a header that has started can't be put back to that first state.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "game/CoreUtilities/NumberFormatter.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/Shop.h"
#include "game/Services/User/Data/LimitData.h"
#include "tests/game/MVC_UI/Components/UserHeader/UserHeaderFixture.h"

namespace {

using namespace RamfoldTests::UserHeader;
using QuorvexGames::Ramfold::CoreUtilities::NumberFormatter;
namespace Configs = QuorvexGames::Ramfold::Services::Configs;

// These are lines as the probe records them: the kind of target, its full type name, and the
// source, which is the header's context. A change of context text therefore shows up here as well
// as in the click records.
const std::string MAIN_MENU_SCREEN = "screen QuorvexGames.Ramfold.MVC.Screens.MainMenu.MainMenuController Topbar_Shop";
const std::string SETTINGS_POPUP = "popup QuorvexGames.Ramfold.MVC.Screens.Game.ISettingsController Topbar_MainMenu";

// Deriving from the fixture lets a test body use its members directly, and gtest makes a new
// object for each test, so nothing is shared between them.
struct UserHeaderTest : ::testing::Test, UserHeaderFixture {
    void SetCoins(std::int64_t coins) { Profile()->Coins()->SetAmount(coins); }
    void SetStars(int stars) { Profile()->TotalStars()->SetAmount(stars); }
    bool HasError(const std::string& part) const {
        for (const auto& line : log.Errors())
            if (line.find(part) != std::string::npos) return true;
        return false;
    }
};

TEST_F(UserHeaderTest, StartsOnTheBalancesAndTheAvatarWithoutCounting) {
    SetCoins(1200);
    SetStars(7);
    auto& header = MenuHeader();
    EXPECT_EQ(Coins(header), "1,200");
    EXPECT_EQ(Stars(header), "7");
    EXPECT_FALSE(ViewOf(header).IsCounting());
    // A new player's own picture.
    EXPECT_EQ(ViewOf(header).ProfileImage()->SpriteKey, "avatars/lamb_smile");
    // This is longer than the one-second count, so a count wrongly started from zero would have
    // shown here or in the check above.
    Advance(1100);
    EXPECT_EQ(Coins(header), "1,200");
    EXPECT_EQ(Stars(header), "7");
    // The streamed part is evaluated only when the expectation fails, so front() is not called on
    // an empty list. The same form is used further down.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// Coins counted from one balance to another: short texts of values on the way, the target only at 1 s.
TEST_F(UserHeaderTest, CoinsCountUpOverOneSecondThroughShortNumberTexts) {
    struct Case {
        std::int64_t from, to;
    };
    const std::vector<Case> cases{
        {1200, 1700},                          // the ordinary reward
        {1700, 1200},                          // a purchase counts down
        {99'500, 100'500},                     // crosses into the K texts
        {4'000'000'000'000, 4'000'000'123'457},  // past a float's exact range, still lands on the target
    };
    for (const auto& c : cases) {
        // The starting balance has to be in the profile before the header starts, hence a new
        // fixture for each case.
        UserHeaderFixture f;
        f.Profile()->Coins()->SetAmount(c.from);
        auto& header = f.MenuHeader();
        const std::string target = NumberFormatter::FormatNumber(c.to);
        f.Profile()->Coins()->SetAmount(c.to);
        std::set<std::string> valid;
        // Listing every value between the ends is practical only for small steps. 1200 to 1700
        // gives 501 values, while the last case spans 123,457, so its set stays empty and only its
        // progress and its end are checked.
        if (c.to - c.from < 10'000 && c.from - c.to < 10'000) {
            for (auto v = std::min(c.from, c.to); v <= std::max(c.from, c.to); ++v) valid.insert(NumberFormatter::FormatNumber(v));
        }
        std::vector<std::string> seen;
        for (int frame = 0; frame < 54; ++frame) {  // 0.9 s
            f.Frame();
            seen.push_back(Coins(header));
        }
        // The model's number is compared because one short text can stand for many values, so
        // equal texts would not prove that the count has ended.
        EXPECT_NE(header.Model()->PlayerCoinsCurrent(), c.to) << c.from << " -> " << c.to << ": done before 1 s";
        if (!valid.empty()) {
            // Counted, not jumped: many texts on the way where the texts are exact.
            if (valid.size() > 100) EXPECT_GT(std::set<std::string>(seen.begin(), seen.end()).size(), 10U) << c.from;
            // A text outside the set would mean that the count overshot, went the wrong way or was
            // formatted differently from NumberFormatter.
            for (const auto& text : seen) EXPECT_TRUE(valid.count(text) == 1) << c.from << ": " << text;
        }
        // 54 + 8 = 62 frames, about 1.03 s, which is just past the end of the count.
        for (int frame = 0; frame < 8; ++frame) f.Frame();
        EXPECT_EQ(Coins(header), target) << c.from;
        EXPECT_EQ(header.Model()->PlayerCoinsCurrent(), c.to) << c.from;
        EXPECT_FALSE(ViewOf(header).IsCounting()) << c.from;
    }
}

TEST_F(UserHeaderTest, CoinsAndStarsChangedTogetherCountTogether) {
    SetCoins(1200);
    SetStars(10);
    auto& header = MenuHeader();
    SetCoins(1700);
    SetStars(40);
    // Halfway through, both numbers must lie strictly between their ends. This fails if the second
    // change stops the first count or makes it jump to its target.
    Advance(500);
    const int stars = std::stoi(Stars(header));
    EXPECT_GT(stars, 10);
    EXPECT_LT(stars, 40);
    EXPECT_NE(Coins(header), "1,200");
    EXPECT_NE(Coins(header), "1,700");
    // 500 + 600 = 1100 ms, so both one-second counts are over.
    Advance(600);
    EXPECT_EQ(Coins(header), "1,700");
    EXPECT_EQ(Stars(header), "40");
}

TEST_F(UserHeaderTest, AChangeWhileCountingRestartsFromTheShownValue) {
    SetCoins(1200);
    auto& header = MenuHeader();
    SetCoins(1700);
    Advance(500);
    // Somewhere between 1200 and 1700. This is the number the next count has to start from.
    const std::int64_t shown = header.Model()->PlayerCoinsCurrent();
    ASSERT_GT(shown, 1200);
    ASSERT_LT(shown, 1700);
    EXPECT_EQ(Coins(header), NumberFormatter::FormatNumber(shown));
    SetCoins(2000);
    // After two frames the value may not have dropped below the shown one, as it would on a
    // restart from 1200, nor may it have reached the new target.
    Frame();
    Frame();
    EXPECT_GE(header.Model()->PlayerCoinsCurrent(), shown);
    EXPECT_LT(header.Model()->PlayerCoinsCurrent(), 2000);
    // A whole second again from the restart.
    Advance(850);
    // About 33 + 850 = 883 ms have passed since the restart, so the count is still running. Had
    // the old count's clock gone on, 500 ms more would have been on it and 2,000 would already
    // show.
    EXPECT_NE(Coins(header), "2,000");
    // This brings the time since the restart to about 1183 ms, past the full second.
    Advance(300);
    EXPECT_EQ(Coins(header), "2,000");
}

// The configured states per view type, and a record that hides or locks elements.
TEST_F(UserHeaderTest, ElementsFollowTheConfiguredStatesOfTheViewType) {
    struct Shown {
        bool profile, stars, shop, settings, back;
    };
    // The two shipped records differ in the shop and back buttons: the main menu offers the shop,
    // and the shop offers the way back instead.
    for (const auto& [type, expected] : std::vector<std::pair<HeaderViewType, Shown>>{
             {HeaderViewType::MainMenu, {true, true, true, true, false}},
             {HeaderViewType::Shop, {true, true, false, true, true}}}) {
        UserHeaderFixture f;
        auto& header = f.BuildHeader(type);
        auto& root = header.GetNode();
        const auto name = header.Context();
        EXPECT_EQ(root.Find("Profile")->ActiveSelf(), expected.profile) << name;
        EXPECT_EQ(root.Find("StarsPanel")->ActiveSelf(), expected.stars) << name;
        EXPECT_EQ(root.Find("ShopButton")->ActiveSelf(), expected.shop) << name;
        EXPECT_EQ(root.Find("SettingsButton")->ActiveSelf(), expected.settings) << name;
        EXPECT_EQ(root.Find("BackButton")->ActiveSelf(), expected.back) << name;
        // Each of these two buttons can be pressed exactly when it is shown, so a hidden one is
        // switched off as well.
        EXPECT_EQ(ViewOf(header).ShopButton()->Interactable(), expected.shop) << name;
        EXPECT_EQ(ViewOf(header).BackButton()->Interactable(), expected.back) << name;
    }

    using HeaderViewSettings = Configs::Providers::LocalConfig::ScriptableData::HeaderViewSettings;
    auto states = std::make_shared<Configs::Providers::LocalConfig::ConfigData::HeaderViewConfigData>();
    // The record separates being shown from being usable: the settings button is active but not
    // interactable, and the stars panel is off altogether.
    states->SetData(Configs::Providers::LocalConfig::LocalAssetJson::FromText<HeaderViewSettings>(R"({"States": [
        {"ViewType": "MainMenu", "State": {
          "ProfileImageState": {"IsActive": true, "IsObjectsActive": true},
          "StarsObjectState": {"IsActive": false, "IsObjectsActive": false},
          "ShopBtnState": {"IsActive": true, "IsObjectsActive": true, "IsInteractable": true},
          "SettingsBtnState": {"IsActive": true, "IsObjectsActive": true, "IsInteractable": false},
          "BackButtonState": {"IsActive": false, "IsObjectsActive": false, "IsInteractable": false}}}]})"));
    // Outside the loop, header is the fixture's set of services again. The states are replaced
    // before BuildHeader, because the header asks for its state while it starts.
    header.headerStates = states;
    auto& locked = BuildHeader(HeaderViewType::MainMenu);
    EXPECT_FALSE(locked.GetNode().Find("StarsPanel")->ActiveSelf());
    EXPECT_TRUE(locked.GetNode().Find("SettingsButton")->ActiveSelf());
    EXPECT_FALSE(ViewOf(locked).SettingsButton()->Interactable());
    // The tap lands on a visible button, so the empty click list shows that the lock holds back
    // the click itself.
    Tap(ViewOf(locked).SettingsButton()->GetNode());
    EXPECT_TRUE(clickAnalytics->clicks.empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // No record for the shop's header: the error names it and the template's states stay.
    UserHeaderFixture f;
    f.header.headerStates = states;
    auto& shop = f.BuildHeader(HeaderViewType::Shop);
    EXPECT_TRUE(f.log.Contains("There is no state for headerViewType = Shop"));
    // The shop button tells the cases apart: the shipped shop record hides it, so finding it
    // active means that no state was applied.
    EXPECT_TRUE(shop.GetNode().Find("ShopButton")->ActiveSelf());
}

TEST_F(UserHeaderTest, ButtonsSendTheirClicksAndOpenTheirTargetsWithTheViewTypeAsContext) {
    // The main menu's settings: no settings popup in this scene yet, which the loader logs.
    {
        UserHeaderFixture f;
        auto& header = f.MenuHeader();
        f.Tap(ViewOf(header).SettingsButton()->GetNode());
        // One tap leaves two analytics records, and the exact comparison also fixes their order.
        EXPECT_EQ(f.clickAnalytics->clicks,
                  (std::vector<std::string>{"Settings Topbar_MainMenu enriched", "Settings Topbar_MainMenu enriched"}));
        EXPECT_EQ(f.probe->shown, std::vector<std::string>{SETTINGS_POPUP});
        EXPECT_TRUE(f.log.Contains("There is no popup typeof = QuorvexGames.Ramfold.MVC.Screens.Game.ISettingsController"));
        EXPECT_TRUE(f.View()->GetNode().ActiveSelf());
    }
    // The main menu's shop, with no shop screen: logged, and the menu stays on screen.
    {
        UserHeaderFixture f;
        auto& header = f.MenuHeader();
        f.Tap(ViewOf(header).ShopButton()->GetNode());
        // The second record of a shop click is the coin balance, where the settings click has its
        // own name twice.
        EXPECT_EQ(f.clickAnalytics->clicks,
                  (std::vector<std::string>{"Shop Topbar_MainMenu enriched", "coin_balance Topbar_MainMenu enriched"}));
        // Unlike the missing popup above, the missing shop screen never reaches the probe, so the
        // log line is the sign that it was asked for.
        EXPECT_TRUE(f.probe->shown.empty());
        EXPECT_TRUE(f.log.Contains("QuorvexGames.Ramfold.MVC.Screens.Shop.IShopController"));
        EXPECT_TRUE(f.View()->GetNode().ActiveSelf());
    }
    // With a shop screen it is shown with the header's context as source.
    {
        UserHeaderFixture f;
        FakeShop shop;
        f.uiLoader->AddScreen(shop);
        auto& header = f.MenuHeader();
        f.Tap(ViewOf(header).ShopButton()->GetNode());
        EXPECT_EQ(shop.sources, std::vector<std::string>{"Topbar_MainMenu"});
        // shop is declared after f and so is destroyed before it. Taking it out here keeps the
        // loader from outliving a screen it still lists.
        f.uiLoader->RemoveScreen(shop);
    }
    // The shop's back button leads to the main menu.
    {
        UserHeaderFixture f;
        // The menu must exist before the shop's header is used, since it is the screen that the
        // back button opens.
        f.MakeMenu();
        auto& header = f.BuildHeader(HeaderViewType::Shop);
        f.Tap(ViewOf(header).BackButton()->GetNode());
        EXPECT_EQ(f.clickAnalytics->clicks,
                  (std::vector<std::string>{"MainMenu Topbar_Shop enriched", "Lobby Topbar_Shop enriched"}));
        EXPECT_EQ(f.probe->shown, std::vector<std::string>{MAIN_MENU_SCREEN});
        EXPECT_TRUE(f.View()->GetNode().ActiveSelf());
        EXPECT_TRUE(f.log.Errors().empty()) << f.log.Errors().front();
    }
    // A value outside the buttons is an error and sends nothing.
    {
        UserHeaderFixture f;
        auto& header = f.MenuHeader();
        // Called directly, because no button in the view can send such a value.
        header.OnButtonClicked(static_cast<ButtonType>(7));
        EXPECT_TRUE(f.clickAnalytics->clicks.empty());
        EXPECT_TRUE(f.probe->shown.empty());
        EXPECT_TRUE(f.log.Contains("buttonType"));
    }
}

// The shop badge: on only for a free item the player can claim now (offered in a shown section,
// at or below the player's level, not bought out, resting no more); the shop button turns it off.
TEST_F(UserHeaderTest, FreeItemBadgeFollowsTheClaimRecords) {
    using Configs::Shop;
    struct Case {
        const char* name;
        Configs::PriceType price;
        int itemLevel;
        int sectionId;
        bool claimed;
        QuorvexGames::Ramfold::Services::User::Data::LimitData limits;
        bool badge;
    };
    // The rows come in near pairs that differ in one condition. {1, 1, 0} and {1, 1, 3600}, for
    // example, differ only in the remaining cooldown, and the badge goes from on to off.
    const std::vector<Case> cases{
        {"never claimed, at the player's level", Configs::PriceType::Free, 1, 1, false, {}, true},
        {"never claimed, above the player's level", Configs::PriceType::Free, 5, 1, false, {}, false},
        {"never claimed, in a hidden section", Configs::PriceType::Free, 1, -1, false, {}, false},
        {"claimed, cooldown over, level reached", Configs::PriceType::Free, 1, 1, true, {1, 1, 0}, true},
        {"claimed, cooling down", Configs::PriceType::Free, 1, 1, true, {1, 1, 3600}, false},
        {"claimed, cooldown over, level not reached", Configs::PriceType::Free, 5, 1, true, {1, 1, 0}, false},
        {"bought out", Configs::PriceType::Free, 1, 1, true, {0, 1, 0}, false},
        {"resting until midnight", Configs::PriceType::Free, 1, 1, true, {-1, 0, 0}, false},
        {"never bought, not free", Configs::PriceType::Coins, 1, 1, false, {}, false},
    };
    for (const auto& c : cases) {
        UserHeaderFixture f;
        Shop::ShopItemValues values;
        values.Id = 42;
        // The item and its section get the same id, so the -1 of the hidden row reaches both.
        values.SectionId = c.sectionId;
        values.Level = c.itemLevel;
        values.PriceKind = c.price;
        values.Availability = -1;
        const std::vector<std::shared_ptr<const Configs::IShopItem>> items{std::make_shared<Shop::ShopItem>(values)};
        f.header.shop->sections.push_back(std::make_shared<Shop::ShopSection>(c.sectionId, "free", 1, items));
        // Claim records are kept under the item's id as text. An unclaimed row leaves the record
        // out entirely, which is a different case from a record with empty limits.
        if (c.claimed) f.Profile()->ShopItems()->Set("42", c.limits);
        auto& header = f.MenuHeader();
        f.Frame();
        EXPECT_EQ(ViewOf(header).FreeShopItem()->ActiveSelf(), c.badge) << c.name;
        // The check reads the records only: it never makes one.
        EXPECT_EQ(f.Profile()->ShopItems()->HasItem("42"), c.claimed) << c.name;
        if (c.badge) {
            // There is no shop screen in this scene, so the badge goes off on the click itself,
            // not on the shop being shown.
            f.Tap(ViewOf(header).ShopButton()->GetNode());
            EXPECT_FALSE(ViewOf(header).FreeShopItem()->ActiveSelf()) << c.name;
        }
    }
}

TEST_F(UserHeaderTest, AnIconChangeShowsTheNewAvatarAndAnUnknownOneTheFirst) {
    auto& header = MenuHeader();
    // The profile hands out the icon as a read-only property. The cast reaches the concrete
    // property behind it so that the test can change the value, and the check below stops the test
    // if it is of another type.
    auto icon = std::const_pointer_cast<Engine::Reactive::ReactiveProperty<std::string>>(
        std::dynamic_pointer_cast<const Engine::Reactive::ReactiveProperty<std::string>>(Profile()->IconGUID()));
    ASSERT_NE(icon, nullptr);
    icon->SetValue("43e15462-ea35-4631-877d-c7f05ad60780");
    // The time lets the new picture reach the view before its key is read.
    Advance(100);
    EXPECT_EQ(ViewOf(header).ProfileImage()->SpriteKey, "avatars/ram");
    icon->SetValue("not-an-avatar");
    Advance(100);
    // The result is neither the picture shown before, avatars/ram, nor the new player's
    // avatars/lamb_smile, so the fallback really is a fixed entry of the avatar list.
    EXPECT_EQ(ViewOf(header).ProfileImage()->SpriteKey, "avatars/farmer");
    EXPECT_TRUE(log.Contains("There is no avatar icon data for id = not-an-avatar"));
}

}  // namespace
