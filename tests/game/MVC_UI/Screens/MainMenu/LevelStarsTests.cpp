#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Scene/NodeObject.h"
#include "game/CoreUtilities/TextureUtils.h"
#include "game/Environment/Environment.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsComponents.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/LevelStarsController.h"
#include "game/MVC_UI/Screens/MainMenu/LevelStars/Star.h"
#include "tests/game/MVC_UI/Popups/LevelUp/LevelUpFixture.h"

namespace {

using namespace RamfoldTests::LevelUp;
using Configs::RewardTypeId;
namespace Bar = QuorvexGames::Ramfold::MVC::Screens::MainMenu::LevelStars;
using Signals::MainMenuBlockSignal;

// Notes the clicks beside the impressions.
class ClickAnalytics final : public RamfoldTests::NullAnalytics {
public:
    void Click(std::string_view clicked, std::string_view context, bool enrich) override {
        clicks.push_back(std::string(clicked) + " " + std::string(context) + (enrich ? " enriched" : ""));
    }
    std::vector<std::string> clicks;
};

// Notes every call instead of opening a popup.
class Launcher final : public LevelUpNs::LevelUpScreenLauncher {
public:
    Launcher(std::shared_ptr<Levels> levels, std::shared_ptr<Services::UILoader::IUILoader> ui,
             std::shared_ptr<Rewards> rewards, std::shared_ptr<Boosters> boosters,
             std::shared_ptr<Engine::DI::SignalBus> bus, Journal& journal)
        : LevelUpScreenLauncher(std::move(levels), std::move(ui), std::move(rewards), std::move(boosters), std::move(bus)),
          _journal(journal) {}
    void ShowLevelUpPopup() override { _journal.push_back("launch"); }

private:
    Journal& _journal;
};

// The bar from its real template under the screen, over the fakes of the level-up tests.
struct LevelStarsTest : ::testing::Test, LevelUpFixture {
    LevelStarsTest() { Bar::RegisterLevelStarsComponents(*registry); }
    ~LevelStarsTest() override {
        if (instance) assetLoader->ReleaseInstance(instance);
    }

    Bar::LevelStarsController& Start() {
        auto create = Finish(assetLoader->CreateInstanceAsync("LevelStarsView", Engine::Scene::NodeObject::Wrap(*panel)));
        if (!create.IsCompletedSuccessfully()) throw std::logic_error("the bar did not build");
        instance = create.Result();
        Engine::Scene::Node& node = *dynamic_cast<Engine::Scene::NodeObject*>(instance.get())->GetNode();
        node.SetActive(true);
        auto* bar = node.GetComponent<Bar::LevelStarsController>();
        node.GetComponent<Bar::LevelStarsView>()->SetTweens(animation.Tweens);
        bar->Construct(nullptr, uiLoader, users, clickAnalytics, nullptr);
        bar->Construct(levels, bus, realLauncher ? realLauncher : launcher, icons, sprites);
        for (int i = 0; i < 10 && !bar->IsStarted(); ++i) Frame();
        if (!bar->IsStarted()) throw std::logic_error("the bar did not start");
        return *bar;
    }
    Bar::LevelStarsView& ViewOf(Bar::LevelStarsController& bar) { return *bar.GetNode().GetComponent<Bar::LevelStarsView>(); }
    std::string Text(Bar::LevelStarsController& bar) { return ViewOf(bar).LevelStarsText()->GetText(); }
    float Value(Bar::LevelStarsController& bar) { return ViewOf(bar).LevelBarSlider()->Value(); }
    void Gain(int stars) { Engine::Tasks::Forget(levels->GainStars(stars)); }

    std::shared_ptr<Launcher> launcher = std::make_shared<Launcher>(levels, uiLoader, rewards, boosters, bus, journal);
    std::shared_ptr<const Services::Rewards::Animations::RewardLevelUpIconDatabase> icons =
        Services::Configs::Providers::LocalConfig::LocalAssetJson::Load<Services::Rewards::Animations::RewardLevelUpIconDatabase>();
    std::shared_ptr<Engine::Assets::GameObject> instance;
    std::shared_ptr<ClickAnalytics> clickAnalytics = std::make_shared<ClickAnalytics>();
    std::shared_ptr<LevelUpNs::LevelUpScreenLauncher> realLauncher;
};

// ---------------------------------------------------------------- the next level-up's reward

TEST_F(LevelStarsTest, TheNextRewardShowsItsIconAndAmountByWhatTheLevelUnlocks) {
    struct Case {
        const char* name;
        std::shared_ptr<LevelUpConfig> config;
        const char* sprite;
        int amount;
        const char* text;
    };
    const std::vector<Case> cases{
        {"slot", Config(UnlockContentType::UnlockBoosterSlot, {{RewardTypeId::BoosterSlot, 1}, {RewardTypeId::Coins, 150}}),
         "rewards/unlock_booster_slot", 1, "1"},
        {"booster", Config(UnlockContentType::GiftBooster, {{RewardTypeId::BoosterTrimmerStrike, 3}}), "rewards/booster", 3,
         "x3"},
        {"booster without rewards", Config(UnlockContentType::GiftBooster, {}), "", 0, "0"},
        {"farm", Config(UnlockContentType::IncreaseFieldAndFlock, {{RewardTypeId::FlockIncreaseBy, 2}}),
         "rewards/increase_field_and_flock", 2, "+2"},
        {"coins", Config(UnlockContentType::GiftCoins, {{RewardTypeId::Coins, 250}}), "rewards/gift_coins", 250, "250"},
        {"other", Config(UnlockContentType::Other, {{RewardTypeId::Coins, 5}}), "", 5, "5"},
        {"no record", nullptr, "", 0, "0"},
    };
    for (const auto& c : cases) {
        const auto data = Bar::LevelStarsController::GetRewardViewData(c.config.get(), icons.get(), sprites.get());
        const std::string key = data.RewardContentSprite
                                    ? QuorvexGames::Ramfold::CoreUtilities::TextureUtils::ImageKey(&*data.RewardContentSprite)
                                    : std::string();
        EXPECT_EQ(key, c.sprite) << c.name;
        EXPECT_EQ(data.Amount, c.amount) << c.name;
        EXPECT_EQ(data.AmountText, c.text) << c.name;
    }
    EXPECT_THROW(Bar::LevelStarsController::GetRewardViewData(
                     Config(static_cast<UnlockContentType>(7), {}).get(), icons.get(), sprites.get()),
                 std::out_of_range);

    // On screen: the button's icon and amount, the tooltip's "+N".
    levels->current = Config(UnlockContentType::GiftBooster, {{RewardTypeId::BoosterBladeRunner, 2}});
    auto& bar = Start();
    auto& view = ViewOf(bar);
    EXPECT_EQ(view.NextLevelRewardImage()->SpriteKey, "rewards/booster");
    EXPECT_EQ(view.NextLevelRewardAmountText()->GetText(), "x2");
    EXPECT_EQ(view.RewardAmountText()->GetText(), "+2");
}

// ---------------------------------------------------------------- stars and level-ups

TEST_F(LevelStarsTest, StarsAnimateTheBarOverASecondThenThePermissionFollows) {
    levels->stars = 1;
    auto& bar = Start();
    EXPECT_EQ(Text(bar), "1/3");
    EXPECT_FLOAT_EQ(Value(bar), 1.0F / 3.0F);
    Advance(2600);  // the start's own animation, then its permission request
    EXPECT_EQ(journal, (Journal{"permission"}));
    journal.clear();

    Gain(1);
    Advance(500);
    EXPECT_GT(Value(bar), 1.0F / 3.0F);
    EXPECT_LT(Value(bar), 2.0F / 3.0F);
    Advance(550);
    EXPECT_EQ(Text(bar), "2/3");
    EXPECT_FLOAT_EQ(Value(bar), 2.0F / 3.0F);
    Advance(1400);
    EXPECT_TRUE(journal.empty());
    Advance(200);
    EXPECT_EQ(journal, (Journal{"permission"}));
}

// A level-up holds one block of the menu from the filled bar until the popup is collected.
TEST_F(LevelStarsTest, ALevelUpBlocksTheMenuFillsTheBarLaunchesAndRestartsWhenCollected) {
    levels->stars = 2;
    auto& bar = Start();
    Advance(2600);
    journal.clear();

    Gain(2);  // one star over the bar
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    EXPECT_TRUE(bar.IsLevelRaised());
    Advance(1050);
    EXPECT_EQ(Text(bar), "3/3");
    EXPECT_EQ(journal, (Journal{"launch"}));
    // While the popup is up, more stars and reloads leave the full bar alone.
    Gain(1);
    levels->configurationsUpdated.Raise();
    Advance(1100);
    EXPECT_EQ(Text(bar), "3/3");
    EXPECT_EQ(journal, (Journal{"launch"}));

    bus->Fire(Signals::LevelUpPopupClosedSignal{});
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    EXPECT_FALSE(bar.IsLevelRaised());
    EXPECT_EQ(Text(bar), "0/3");  // empty at once, over the old bar
    Advance(1050);
    EXPECT_EQ(Text(bar), "2/4");  // the surplus on the new bar
    Advance(1600);
    EXPECT_EQ(journal, (Journal{"launch", "closed", "permission"}));
}

// Blocks come and go in pairs: a second level-up while the first is shown never leaves the menu
// blocked, and the bar never lowers a block it did not raise.
TEST_F(LevelStarsTest, ASecondLevelUpWhileTheFirstIsShownLeavesTheMenuUnblockedAfterTheClose) {
    levels->required = 1;
    levels->nextRequired = 1;
    auto& bar = Start();
    Signals::MainMenuBlockSignal other(true);  // another holder, such as a reward run
    Gain(1);
    Advance(1050);
    Gain(1);
    EXPECT_EQ(bar.HeldMenuBlocks(), 2);
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 3);
    bus->Fire(Signals::LevelUpPopupClosedSignal{});
    EXPECT_EQ(bar.HeldMenuBlocks(), 0);
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    bus->Fire(Signals::LevelUpPopupClosedSignal{});
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
}

// A level-up whose record is missing opens nothing; the menu must not stay blocked for good.
TEST_F(LevelStarsTest, ALevelUpWithoutARecordGivesTheMenuBackAndRestartsTheBar) {
    realLauncher = std::make_shared<LevelUpNs::LevelUpScreenLauncher>(levels, uiLoader, rewards, boosters, bus);
    levels->stars = 2;
    levels->previous = nullptr;
    auto& bar = Start();
    Advance(1100);
    Gain(1);
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    Advance(1100);
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    EXPECT_FALSE(bar.IsLevelRaised());
    EXPECT_EQ(log.Errors().size(), 1U);
    Advance(1100);
    EXPECT_EQ(Text(bar), "0/4");
}

TEST_F(LevelStarsTest, ABarOfNoStarsIsEmptyNeverADivisionByZero) {
    levels->stars = 0;
    levels->required = 0;
    auto& bar = Start();
    Advance(1100);
    EXPECT_EQ(Text(bar), "0/0");
    EXPECT_FLOAT_EQ(Value(bar), 0.0F);
    EXPECT_FLOAT_EQ(Bar::LevelStarsView::Ratio(3, 0), 0.0F);
}

// Disposed with a level-up shown and a permission request waiting: neither outlives the bar.
TEST_F(LevelStarsTest, DisposingCancelsThePermissionRequestAndGivesBackTheMenu) {
    levels->stars = 2;
    auto& bar = Start();
    Advance(1100);  // the start's animation ended; its request waits
    Gain(1);
    ASSERT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    bar.Dispose();
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    Advance(3000);
    EXPECT_TRUE(journal.empty()) << Joined();
}

// ---------------------------------------------------------------- the tooltip

TEST_F(LevelStarsTest, ATapShowsTheTooltipUntilItsAnimationEndsAndASecondTapClosesIt) {
    auto& bar = Start();
    auto& view = ViewOf(bar);
    ASSERT_NE(view.TooltipAnimator(), nullptr);
    auto* animator = view.TooltipAnimator()->Animator();
    ASSERT_NE(animator, nullptr);
    EXPECT_FLOAT_EQ(view.Tooltip()->LocalScale().X, 0.0F);
    Tap(view.NextLevelRewardButton()->GetNode());
    EXPECT_EQ(clickAnalytics->clicks, (std::vector<std::string>{"progress_bar lobby enriched"}));
    EXPECT_TRUE(bar.IsTooltipActive());
    EXPECT_TRUE(animator->GetBool(Bar::LevelStarsView::ICON_PRESS));
    Advance(600);
    EXPECT_GT(view.Tooltip()->LocalScale().X, 0.9F);
    Advance(2200);  // the open state has played: it closes by itself
    EXPECT_FALSE(animator->GetBool(Bar::LevelStarsView::ICON_PRESS));
    EXPECT_FALSE(bar.IsTooltipActive());
    Advance(300);
    EXPECT_FLOAT_EQ(view.Tooltip()->LocalScale().X, 0.0F);

    Tap(view.NextLevelRewardButton()->GetNode());
    Advance(300);
    Tap(view.NextLevelRewardButton()->GetNode());  // the second tap ends it at once, and sends nothing
    EXPECT_FALSE(animator->GetBool(Bar::LevelStarsView::ICON_PRESS));
    EXPECT_EQ(clickAnalytics->clicks.size(), 2U);
    Advance(300);
    EXPECT_FLOAT_EQ(view.Tooltip()->LocalScale().X, 0.0F);

    // Coming back to the menu starts with the tooltip closed, whatever was open when it left.
    Tap(view.NextLevelRewardButton()->GetNode());
    Advance(400);
    bar.GetNode().SetActive(false);
    bar.GetNode().SetActive(true);
    EXPECT_FALSE(bar.IsTooltipActive());
    EXPECT_FLOAT_EQ(view.Tooltip()->LocalScale().X, 0.0F);
}

TEST_F(LevelStarsTest, AMenuShownAgainKeepsTheTooltipClosedWhenItLeftWhileTheTooltipOpened) {
    auto& bar = Start();
    auto& view = ViewOf(bar);
    auto* animator = view.TooltipAnimator()->Animator();
    Tap(view.NextLevelRewardButton()->GetNode());
    Advance(400);
    bar.GetNode().SetActive(false);  // Play pressed with the tooltip open
    Advance(1000);
    bar.GetNode().SetActive(true);
    for (int i = 0; i < 30; ++i) {
        Advance(100);
        ASSERT_FLOAT_EQ(view.Tooltip()->LocalScale().X, 0.0F) << "at " << (i + 1) * 100 << " ms";
    }
    EXPECT_FALSE(animator->GetBool(Bar::LevelStarsView::ICON_PRESS));
    EXPECT_FALSE(bar.IsTooltipActive());
    // The next tap opens it as usual.
    Tap(view.NextLevelRewardButton()->GetNode());
    Advance(600);
    EXPECT_GT(view.Tooltip()->LocalScale().X, 0.9F);
}

// Only a Dev build hands out a star a template binds by hand.
TEST_F(LevelStarsTest, AStarBoundByATemplateGrantsOnlyInADevBuild) {
    Bar::Star star;
    star.Construct(levels);
    const bool dev = QuorvexGames::Ramfold::Environment::Environment::BUILD_ENVIRONMENT ==
                     QuorvexGames::Ramfold::Environment::EnvironmentType::Dev;
    EXPECT_EQ(star.OnStarReached(), dev);
    EXPECT_EQ(levels->stars, dev ? 1 : 0);
}

}  // namespace
