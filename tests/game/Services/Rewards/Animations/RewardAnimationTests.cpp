/*
 * Plays rewards through a launcher built from a JSON view template and checks what appears on
 * screen, for how long, and which log lines come out. The fixture registers the component types,
 * builds the node tree, then injects fake services, which leaves the launcher registered with the
 * fake reward service. Tests reach the launcher only through that service's weak handle, as a
 * caller in the game would. They move game time by hand through the shared loop, so a duration is
 * counted in simulated milliseconds and no real waiting is needed. The log capture, loop, scene
 * and services belong to the fixture, so each test starts with new ones.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/Animation/Animator.h"
#include "engine/DI/DiContainer.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Scene/SceneManager.h"
#include "engine/Scene/ViewTemplate.h"
#include "engine/UI/BuiltinComponents.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/Rewards/Animations/BoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardAnimationLauncher.h"
#include "game/Services/Rewards/Animations/RewardAnimationsInjection.h"
#include "game/Services/Rewards/Animations/RewardBoosterAnimation.h"
#include "game/Services/Rewards/Animations/RewardBoosterSlotAnimation.h"
#include "game/Services/Rewards/Animations/RewardCoinsAnimation.h"
#include "game/Services/Rewards/Animations/RewardComponentTypes.h"
#include "game/Services/Rewards/Animations/RewardFlockIncreaseAnimation.h"
#include "game/Services/Rewards/Animations/RewardStarsAnimation.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::Rewards::Animations {
namespace {

using namespace RewardTypes;
using Engine::Scene::Node;
using RewardPtr = std::shared_ptr<IReward>;
using BoostersData = RewardBoosterAnimation::BoostersData;

// Keeps what the launcher registered, weakly, as the real service does.
class FakeRewardService final : public IRewardService {
public:
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "RewardService"; }
    Engine::Reactive::Event<const RewardPtr&>& RewardPerformed() override { return _performed; }
    RewardList GetWinGameRewards(int) override { return {}; }
    RewardList GetLevelUpRewards() override { return {}; }
    RewardList GetRewardsByIRewardConfig(const ConfigRewardList&) override { return {}; }
    void AddReward(RewardPtr) override {}
    void AddReward(const RewardList&, const std::string&, User::BalanceChangeReason) override {}
    void UpdateReward(const RewardList&) override {}
    // Counts each call, including the one that clears the launcher: the count is 1 after set-up
    // and 2 once the launcher has been destroyed.
    void SetAnimationLauncher(std::shared_ptr<IRewardAnimationLauncher> l) override {
        launcher = l;
        ++registrations;
    }
    Engine::Tasks::Task<void> PerformRewards(std::function<void()>) override { return Engine::Tasks::CompletedTask(); }
    void PerformRewardsWithoutAnimation() override {}
    RewardList& GetRewards() override { return _rewards; }
    bool IsRewardsContainsBoosters(const RewardList&) const override { return false; }

    // Being weak, it must be locked before use, and it reads as expired both when the launcher is
    // gone and when a null one was set.
    std::weak_ptr<IRewardAnimationLauncher> launcher;
    int registrations = 0;

private:
    Engine::Reactive::Event<const RewardPtr&> _performed;
    RewardList _rewards;
};

// Gives the Animator something to drive while ignoring what it writes. The flock test reads only
// the name of the current state, so no property has to change.
class NoTarget final : public Engine::Animation::IAnimatable {
public:
    void SetFloat(const std::string&, const std::string&, float) override {}
    void SetVector(const std::string&, const std::string&, const Engine::Tween::Vector3&, int) override {}
    void SetColor(const std::string&, const std::string&, const Engine::Render::Color&) override {}
    void SetSprite(const std::string&, const std::string&) override {}
    void SetActive(const std::string&, bool) override {}
};

// The launcher and one animation of each kind, built from a view template as the main scene would.
class RewardAnimationTest : public ::testing::Test {
protected:
    // Order matters here: the template names its components by string, so both sets of component
    // types must be in the registry before Build runs, and the tree must exist before anything can
    // be injected into it.
    RewardAnimationTest() {
        // The flag is static and outlives the fixture, so the destructor switches it off again for
        // the tests that follow.
        DebugManager::EnableLogs = true;
        Engine::UI::RegisterBuiltinComponents(registry);
        RegisterRewardComponents(registry);
        auto built = Engine::Scene::ViewTemplate::Build(Template(), "RewardAnimations", registry);
        // EXPECT and not ASSERT, because ASSERT returns from the function, which a constructor
        // does not allow.
        EXPECT_EQ(built.Errors, 0);
        root = &scene->AddRoot(std::move(built.Root));
        root->SetActive(true);
        // The container lives only until the constructor returns. The services bound into it are
        // also held by the fixture's own shared pointers, so they stay alive for the whole test.
        Engine::DI::DiContainer container;
        container.BindInstance<IRewardService>(service);
        container.BindInstance<User::IUserService>(users);
        container.BindInstance(Catalogue());
        InjectRewardAnimations(*root, container);
        flock = root->Find("Flock")->GetComponent<RewardFlockIncreaseAnimation>();
    }
    ~RewardAnimationTest() override { DebugManager::EnableLogs = false; }

    // Describes one launcher node with five animation children. The child names matter in three
    // places: the launcher's rewardAnimations list, the paths used by TextAt and Find, and the
    // names that Shown returns. Renaming a node means changing each of them.
    static nlohmann::json Template() {
        auto object = [](const std::string& name, std::vector<nlohmann::json> children = {}) {
            return nlohmann::json{{"name", name}, {"children", children}};
        };
        // The innermost braces form a key and value pair, the next ones an object, and the outer
        // ones an array holding that single object, which is the shape a component list has.
        auto text = [](const std::string& name) {
            return nlohmann::json{{"name", name}, {"components", {{{"type", "Text"}}}}};
        };
        auto image = [](const std::string& name) {
            return nlohmann::json{{"name", name}, {"components", {{{"type", "Image"}}}}};
        };
        // Paths in a component are relative to the node that carries it: "Logo" is found directly
        // under OneBooster, while the animations below need "Shown/..." to reach their parts.
        nlohmann::json boosterView{{"name", "OneBooster"},
                                   {"components", {{{"type", "BoosterAnimation"}, {"boosterImage", "Logo"},
                                                    {"boosterAmountText", "Amount"}}}},
                                   {"children", {image("Logo"), text("Amount")}}};
        // Wraps the given children in a "Shown" node and points the component's objectAnimation at
        // it. The component is taken by value because that key is added to it. Shown() relies on
        // this wrapper being present under each animation.
        auto animation = [&](const std::string& name, nlohmann::json component, std::vector<nlohmann::json> shown) {
            component["objectAnimation"] = "Shown";
            return nlohmann::json{{"name", name}, {"components", {component}}, {"children", {object("Shown", shown)}}};
        };
        // The durations differ on purpose, so elapsed time alone tells which animation ran: 300 ms
        // for coins, 700 for a booster, 800 for a slot, 1200 for the flock. Stars have 900 plus
        // 400, 500 and 600 for one, two and three stars. None equals the 1000 ms expected of
        // rewards without an animation.
        return nlohmann::json{
            {"name", "RewardAnimations"},
            {"components",
             {{{"type", "RewardAnimationLauncher"},
               {"rewardAnimations", {"Coins", "Stars", "Booster", "BoosterSlot", "Flock"}}}}},
            {"children",
             {animation("Coins", {{"type", "RewardCoinsAnimation"}, {"duration", 0.3}, {"coinsRewardAmountText", "Shown/Text"}},
                        {text("Text")}),
              animation("Stars",
                        {{"type", "RewardStarsAnimation"}, {"duration", 0.9}, {"oneStarDuration", 0.4},
                         {"twoStarDuration", 0.5}, {"threeStarDuration", 0.6}, {"stars", {"Shown/S1", "Shown/S2", "Shown/S3"}}},
                        {object("S1"), object("S2"), object("S3")}),
              animation("Booster", {{"type", "RewardBoosterAnimation"}, {"duration", 0.7}, {"oneBoosterAnimation", "Shown/OneBooster"}},
                        {boosterView}),
              animation("BoosterSlot", {{"type", "RewardBoosterSlotAnimation"}, {"duration", 0.8}}, {}),
              animation("Flock", {{"type", "RewardFlockIncreaseAnimation"}, {"duration", 1.2}, {"newLimitText", "Shown/Limit"}},
                        {text("Limit")})}}};
    }

    // Holds booster 1 and nothing else. The missing-booster test depends on ID 9 being absent, and
    // the text test on this logo path, which becomes the sprite key "boosters/blade_runner_logo"
    // without the leading folder and the extension.
    static std::shared_ptr<BoostersData> Catalogue() {
        return Configs::Providers::LocalConfig::LocalAssetJson::FromText<BoostersData>(
            R"({"Booster": [{"ID": 1, "Name": "BladeRunner", "Logo": "art/boosters/blade_runner_logo.svg"}]})");
    }

    // Plays the reward through the service's handle; how long it took and what was shown meanwhile.
    struct Played {
        // Simulated time, counted in steps of 10 ms.
        int ms = 0;
        // Names of the animation nodes whose "Shown" object was on right after the start.
        std::vector<std::string> shown;
        bool hiddenAfter = true;
    };
    // Starts the reward, notes what is visible, then advances the loop until the task ends. For
    // coins that takes 30 steps, giving ms = 300. A task that fails or is cancelled also leaves
    // the loop, but then does not pass the success check.
    Played Play(RewardPtr reward) {
        auto handle = service->launcher.lock();
        EXPECT_TRUE(handle);
        Played played;
        auto task = handle->PerformAnimation(std::move(reward));
        // Read before any time passes, so the animation must have switched its object on by the
        // time PerformAnimation returns.
        played.shown = Shown();
        // The limit of 5000 ms lies well above the longest duration of 1200, so a task that never
        // ends gives a failed check instead of a hanging test.
        while (!task.IsCompleted() && played.ms < 5000) {
            loop.AdvanceTime(10, 10);
            played.ms += 10;
        }
        EXPECT_TRUE(task.IsCompletedSuccessfully());
        played.hiddenAfter = Shown().empty();
        return played;
    }
    // Looks at the node's own flag and not at its parents. The result of Find is used unchecked,
    // so each child added under the root needs a "Shown" node.
    std::vector<std::string> Shown() const {
        std::vector<std::string> out;
        for (const auto& child : root->Children()) {
            if (child->Find("Shown")->ActiveSelf()) out.push_back(child->Name());
        }
        return out;
    }
    // The path starts below the root, and the node must exist because the result of Find is used
    // directly.
    Engine::UI::Text* TextAt(const std::string& path) const { return root->Find(path)->GetComponent<Engine::UI::Text>(); }

    // Members are built in this order and destroyed in reverse. The log comes first so it already
    // captures while the scene is built, and the loop comes before the two members that refer to
    // it.
    Engine::Log::Capture log;
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    Engine::Scene::SceneManager scenes{&loop};
    // Its initialiser calls scenes, so it has to stay below that member.
    Engine::Scene::Scene* scene = scenes.CreateScene("Main");
    Engine::Scene::ComponentRegistry registry;
    std::shared_ptr<ProgressionFakes::UserService> users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<FakeRewardService> service = std::make_shared<FakeRewardService>();
    // Null until the constructor body has built the tree. Once a test calls Destroy on it, neither
    // this pointer nor flock may be used again.
    Node* root = nullptr;
    RewardFlockIncreaseAnimation* flock = nullptr;
};

// Runs the seven reward classes one after another on the same launcher, so each must also leave
// the scene hidden for the next. Energy and field have no animation in the template: they show
// nothing and wait 1000 ms. The stars case uses amount 2 and therefore expects 500 ms, not the
// general 900.
TEST_F(RewardAnimationTest, EachRewardClassPlaysItsOwnAnimationOrTheFallbackWait) {
    struct Case {
        const char* name;
        RewardPtr reward;
        const char* shown;  // "" for none
        int ms;
    };
    const std::vector<Case> cases{
        {"coins", std::make_shared<CoinsReward>(25, users), "Coins", 300},
        {"stars", std::make_shared<StarsReward>(2, users), "Stars", 500},
        {"booster", std::make_shared<BoosterReward>(1, 2, users), "Booster", 700},
        {"booster slot", std::make_shared<BoosterSlotReward>(1, users), "BoosterSlot", 800},
        {"flock", std::make_shared<FlockIncreaseReward>(3, users), "Flock", 1200},
        {"energy", std::make_shared<EnergyReward>(5, users), "", 1000},
        {"field", std::make_shared<FieldIncreaseReward>(1, users), "", 1000},
    };
    for (const auto& c : cases) {
        // Cleared for each case so that lines logged by an earlier reward cannot satisfy the
        // checks below.
        log.Clear();
        const auto played = Play(c.reward);
        // An empty name has to become an empty list. A list holding one empty string would not
        // equal what Shown returns.
        const std::vector<std::string> expected =
            std::string(c.shown).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.shown};
        EXPECT_EQ(played.shown, expected) << c.name;
        EXPECT_EQ(played.ms, c.ms) << c.name;
        EXPECT_TRUE(played.hiddenAfter) << c.name;
        EXPECT_TRUE(log.Contains("Perform animation for reward type = QuorvexGames.Ramfold.Services.Rewards.RewardTypes."))
            << c.name;
        // With an animation, the line must give its node path, such as "RewardAnimations/Coins".
        // For the fallback cases only the label is looked for.
        EXPECT_TRUE(log.Contains(std::string("rewardAnimation = ") +
                                 (std::string(c.shown).empty() ? "" : std::string("RewardAnimations/") + c.shown)))
            << c.name;
    }
    EXPECT_TRUE(log.Errors().empty());
}

// Amounts 1 to 3 have durations of their own. The amounts 5 and 0 fall outside that range and take
// the general 900 ms: 5 lights the three stars there are, and 0 lights none. The cases share one
// set of nodes, so the 0 after the 5 also needs the stars switched off again.
TEST_F(RewardAnimationTest, StarsShowOneObjectPerStarForTheirAmountsDuration) {
    struct Case {
        int amount;
        int ms;
        std::vector<bool> stars;
    };
    for (const Case& c : std::vector<Case>{{1, 400, {true, false, false}},
                                           {2, 500, {true, true, false}},
                                           {3, 600, {true, true, true}},
                                           {5, 900, {true, true, true}},
                                           {0, 900, {false, false, false}}}) {
        auto handle = service->launcher.lock();
        auto task = handle->PerformAnimation(std::make_shared<StarsReward>(c.amount, users));
        std::vector<bool> stars;
        for (const char* s : {"Stars/Shown/S1", "Stars/Shown/S2", "Stars/Shown/S3"}) stars.push_back(root->Find(s)->ActiveSelf());
        EXPECT_EQ(stars, c.stars) << c.amount;
        // Stops one step short, at 390 ms for a single star, where the task must still be running.
        // The last 10 ms must then finish it, which pins the duration from both sides.
        loop.AdvanceTime(c.ms - 10, 10);
        EXPECT_FALSE(task.IsCompleted()) << c.amount;
        loop.AdvanceTime(10, 10);
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << c.amount;
    }
}

TEST_F(RewardAnimationTest, TextsShowTheAmounts) {
    auto coins = service->launcher.lock()->PerformAnimation(std::make_shared<CoinsReward>(1250, users));
    // Read without advancing the loop, so the text must be written at the start. The amount
    // appears in plain digits after the plus sign, with no shortening.
    EXPECT_EQ(TextAt("Coins/Shown/Text")->GetText(), "+1250");
    // Lets the coins run out before the booster starts, so the two animations never overlap.
    loop.AdvanceTime(300, 10);

    auto booster = service->launcher.lock()->PerformAnimation(std::make_shared<BoosterReward>(1, 2, users));
    EXPECT_EQ(TextAt("Booster/Shown/OneBooster/Amount")->GetText(), "+2");
    EXPECT_EQ(root->Find("Booster/Shown/OneBooster/Logo")->GetComponent<Engine::UI::Image>()->SpriteKey,
              "boosters/blade_runner_logo");
    loop.AdvanceTime(700, 10);
    EXPECT_TRUE(coins.IsCompletedSuccessfully());
    EXPECT_TRUE(booster.IsCompletedSuccessfully());
}

// The reward service applies a reward after its animation, so the text must already count it.
TEST_F(RewardAnimationTest, FlockTextIsTheLimitAfterTheRewardAndTheUpgradeTriggerFires) {
    // A minimal controller: it rests in Idle and goes to Upgraded only through the WhenUpgraded
    // trigger, so reaching Upgraded proves that the animation set it.
    const auto controller = Engine::Animation::AnimatorController::FromJson(
        nlohmann::json::parse(R"({"kind": "controller", "name": "flock",
            "parameters": [{"name": "WhenUpgraded", "type": "trigger"}],
            "layers": [{"name": "Base Layer", "default": "Idle", "states": [
                {"name": "Idle", "transitions": [{"to": "Upgraded", "conditions": [{"parameter": "WhenUpgraded", "mode": "if"}]}]},
                {"name": "Upgraded"}]}]})"),
        "flock");
    auto animator = std::make_shared<Engine::Animation::Animator>(controller, std::make_shared<NoTarget>());
    // The getter captures the shared pointer, which keeps the animator alive for as long as the
    // flock animation holds the function.
    flock->SetAnimator([animator] { return animator.get(); });
    auto wallet = users->Profile()->Energy();
    // A known starting limit: 12 plus the reward's 3 gives the 15 expected below, both in the text
    // and in the wallet.
    wallet->SetNewLimit(12);

    auto reward = std::make_shared<FlockIncreaseReward>(3, users);
    auto task = service->launcher.lock()->PerformAnimation(reward);
    EXPECT_EQ(TextAt("Flock/Shown/Limit")->GetText(), "15");
    // The transition is taken during an animator update, so the test runs a short one by hand
    // before it reads the state.
    animator->Update(0.01F);
    EXPECT_EQ(animator->CurrentStateName(), "Upgraded");
    loop.AdvanceTime(1200, 10);
    ASSERT_TRUE(task.IsCompletedSuccessfully());
    // Applied only now, after the animation, so the 15 shown earlier was worked out in advance and
    // not read from the wallet.
    reward->ApplyRewardToPlayer();
    EXPECT_EQ(wallet->GetLimit(), 15) << "the text showed the limit the flock now has";
}

// Play also expects the task to succeed, so an unknown ID must cost the player only the picture:
// the error is logged, nothing is shown and the reward sequence can go on.
TEST_F(RewardAnimationTest, ABoosterMissingFromTheCatalogueIsAnErrorAndTheFallbackWait) {
    const auto played = Play(std::make_shared<BoosterReward>(9, 1, users));
    EXPECT_TRUE(played.shown.empty()) << "no logo of another booster";
    EXPECT_EQ(played.ms, DEFAULT_ANIMATION_MILLISECONDS_DELAY);
    EXPECT_TRUE(log.Contains("There is no booster info for booster ID = 9"));
}

TEST_F(RewardAnimationTest, TheLauncherUnregistersWhenDestroyedAndEndsItsWait) {
    EXPECT_EQ(service->registrations, 1);
    auto handle = service->launcher.lock();
    // One task of each sort is left running: energy sits in the fallback wait, and coins is in the
    // middle of an animation.
    auto waiting = handle->PerformAnimation(std::make_shared<EnergyReward>(1, users));
    auto playing = handle->PerformAnimation(std::make_shared<CoinsReward>(1, users));
    root->Destroy();
    // Frames have to run between Destroy and the checks, so that the removal and the ending of
    // both tasks are carried out.
    loop.AdvanceFrames(2);
    EXPECT_EQ(service->registrations, 2);
    // The test still holds a strong handle, so expiry here does not mean the object died. It shows
    // that the second registration replaced the service's pointer with an empty one.
    EXPECT_TRUE(service->launcher.expired()) << "the service no longer waits on it";
    EXPECT_TRUE(waiting.IsCompleted());
    EXPECT_FALSE(waiting.IsCompletedSuccessfully()) << "cancelled, not played";
    EXPECT_TRUE(playing.IsCompleted());
    // The kept handle stays callable. It must return a finished task without touching the
    // destroyed nodes, so a caller awaiting it is not stuck.
    auto late = handle->PerformAnimation(std::make_shared<CoinsReward>(1, users));
    EXPECT_TRUE(late.IsCompletedSuccessfully()) << "a handle kept past the launcher plays nothing";
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Rewards::Animations
