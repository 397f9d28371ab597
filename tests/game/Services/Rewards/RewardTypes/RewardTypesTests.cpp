/*
 * Applies each kind of reward on its own, without the reward service, and checks what reaches the
 * profile or the booster and level fakes. Rewards are made directly, by the fabric from a
 * configured type, or by the registry from a saved class name. Coins and sheep need only the user
 * service; boosters, booster slots and stars need a further service set before they are applied,
 * or they log an error and grant nothing. The fabric passes on the services it was built with,
 * while the registry is given only the user service here.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/CoreUtilities/DebugManager.h"
#include "game/Services/Rewards/RewardFabric.h"
#include "game/Services/Rewards/RewardRegistry.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/FieldIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/FlockIncreaseReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "tests/game/Services/Rewards/RewardFakes.h"

namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes {
namespace {

using Configs::RewardTypeId;

class RewardTypesTest : public ::testing::Test {
protected:
    std::shared_ptr<User::Data::IUserProfile> Profile() const { return _users->Profile(); }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    // New player: 100 coins, flock 10 of 20.
    std::shared_ptr<ProgressionFakes::UserService> _users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<RewardFakes::BoosterService> _boosters = std::make_shared<RewardFakes::BoosterService>();
    std::shared_ptr<RewardFakes::LevelService> _levels = std::make_shared<RewardFakes::LevelService>();
};

TEST_F(RewardTypesTest, WalletRewardsChangeTheProfileByTheirRules) {
    struct Case {
        const char* name;
        // A factory and not a finished reward, because each case gets its own new player and the
        // reward must be bound to that one. This also keeps amounts from adding up across cases.
        std::function<std::shared_ptr<IReward>(std::shared_ptr<User::IUserService>)> make;
        std::int64_t coins;
        int flock;
        int flockLimit;
    };
    // The last three numbers are the coins, flock and flock limit after one application to a
    // player with 100, 10 and 20. Adding 15 sheep stops at the limit of 20, losing 4 leaves the 10
    // untouched, and a bigger flock raises the limit to 23 without adding sheep.
    const std::vector<Case> cases{
        {"coins", [](auto u) { return std::make_shared<CoinsReward>(30, u); }, 130, 10, 20},
        {"sheep", [](auto u) { return std::make_shared<EnergyReward>(5, u); }, 100, 15, 20},
        {"sheep over the flock size", [](auto u) { return std::make_shared<EnergyReward>(15, u); }, 100, 20, 20},
        {"sheep lost", [](auto u) { return std::make_shared<EnergyReward>(-4, u); }, 100, 10, 20},
        {"bigger flock", [](auto u) { return std::make_shared<FlockIncreaseReward>(3, u); }, 100, 10, 23},
        {"bigger field", [](auto u) { return std::make_shared<FieldIncreaseReward>(2, u); }, 100, 10, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        _users = ProgressionFakes::UserService::NewPlayer();
        c.make(_users)->ApplyRewardToPlayer();
        EXPECT_EQ(Profile()->Coins()->GetAmount(), c.coins);
        EXPECT_EQ(Profile()->Energy()->GetAmount(), c.flock);
        EXPECT_EQ(Profile()->Energy()->GetLimit(), c.flockLimit);
    }
}

TEST_F(RewardTypesTest, WithoutAUserRecordARewardIsLoggedAndGrantsNothing) {
    // Made without NewPlayer, this user service has no record, and applying a reward must cope
    // with that by logging instead of throwing.
    auto none = std::make_shared<ProgressionFakes::UserService>();
    CoinsReward(30, none).ApplyRewardToPlayer();
    EXPECT_TRUE(_log.Contains("CoinsReward of 30 cannot be applied"));
}

TEST_F(RewardTypesTest, BoosterRewardsGoThroughTheBoosterService) {
    struct Case {
        const char* name;
        bool firstSlotLocked;
        std::function<std::shared_ptr<IReward>()> make;
        std::vector<std::string> calls;
    };
    // Works on the concrete pointer type, so that the booster service can be set before the reward
    // is handed on as a plain IReward.
    const auto withService = [this](auto reward) {
        reward->SetBoosterService(_boosters);
        return reward;
    };
    // The expected calls are compared in order, so an unlock after the add would fail. The amount
    // of a slot reward is no repeat count: 2 still gives a single unlock.
    const std::vector<Case> cases{
        {"slot of 2 opens one slot", false,
         [&] { return withService(std::make_shared<BoosterSlotReward>(2, _users)); }, {"unlock"}},
        {"boosters with the first slot open", false,
         [&] { return withService(std::make_shared<BoosterReward>(1, 2, _users)); }, {"add 1x2"}},
        {"boosters open the locked first slot first", true,
         [&] { return withService(std::make_shared<BoosterReward>(1, 2, _users)); }, {"unlock", "add 1x2"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The fake is shared by the cases, so calls left from the case before would spoil the
        // comparison.
        _boosters->calls.clear();
        _boosters->firstSlotLocked = c.firstSlotLocked;
        c.make()->ApplyRewardToPlayer();
        EXPECT_EQ(_boosters->calls, c.calls);
    }
}

TEST_F(RewardTypesTest, RewardsWithoutTheirServiceAreLoggedAndGrantNothing) {
    BoosterSlotReward(1, _users).ApplyRewardToPlayer();
    BoosterReward(0, 1, _users).ApplyRewardToPlayer();
    StarsReward(2, _users).ApplyRewardToPlayer();
    const auto errors = _log.Errors();
    // The slot and the booster reward each log this message once; the stars reward names its own
    // setter instead, which is checked separately.
    EXPECT_EQ(std::count_if(errors.begin(), errors.end(),
                            [](const std::string& e) {
                                return e.find("You forgot to assign booster service SetBoosterService()") !=
                                       std::string::npos;
                            }),
              2);
    EXPECT_TRUE(_log.Contains("SetLevelService()"));
    EXPECT_TRUE(_boosters->calls.empty());
}

TEST_F(RewardTypesTest, StarsAreGainedThroughTheLevelService) {
    StarsReward stars(3, _users);
    stars.SetLevelService(_levels);
    stars.ApplyRewardToPlayer();
    EXPECT_EQ(_levels->gainedStars, std::vector<int>{3});
}

TEST_F(RewardTypesTest, TheFieldRewardOnlyLogsThatItIsNotImplemented) {
    // The flag is static, so it is turned on just for this call and set back to false for the
    // tests that follow.
    DebugManager::EnableLogs = true;
    FieldIncreaseReward(1, _users).ApplyRewardToPlayer();
    DebugManager::EnableLogs = false;
    EXPECT_TRUE(_log.Contains("NOT IMPLEMENTED"));
}

TEST_F(RewardTypesTest, TheFabricBuildsOneRewardObjectPerConfiguredType) {
    // Built without a level service, which is why the stars type is missing from this table and
    // has a test of its own.
    const RewardFabric fabric(_users, _boosters);
    const std::vector<std::pair<RewardTypeId, std::string>> cases{
        {RewardTypeId::Coins, "CoinsReward"},
        {RewardTypeId::BoosterSlot, "BoosterSlotReward"},
        {RewardTypeId::FlockIncreaseBy, "FlockIncreaseReward"},
        {RewardTypeId::FieldIncreaseBy, "FieldIncreaseReward"},
        {RewardTypeId::BoosterTrimmerStrike, "BoosterReward"},
        {RewardTypeId::BoosterBladeRunner, "BoosterReward"},
        {RewardTypeId::BoosterMowMentum, "BoosterReward"},
        {RewardTypeId::Sheep, "EnergyReward"},
    };
    for (const auto& [type, className] : cases) {
        SCOPED_TRACE(className);
        const auto reward = fabric.GetRewardInstance(RewardFakes::ConfigReward(type, 7));
        EXPECT_EQ(RewardRegistry::FullNameOf(*reward), std::string(RewardRegistry::NAMESPACE_PREFIX) + className);
        EXPECT_EQ(reward->Amount(), 7);
        if (const auto booster = std::dynamic_pointer_cast<BoosterReward>(reward)) {
            // The booster types take the consecutive values 4, 5 and 6, which give the ids 0, 1
            // and 2. Renumbering the reward types would therefore change which booster is granted.
            EXPECT_EQ(booster->BoosterId(), static_cast<int>(type) - 4);
        }
    }
    // The booster service comes along, so the rewards can be applied as built.
    fabric.GetRewardInstance(RewardFakes::ConfigReward(RewardTypeId::BoosterMowMentum, 2))->ApplyRewardToPlayer();
    fabric.GetRewardInstance(RewardFakes::ConfigReward(RewardTypeId::BoosterSlot, 1))->ApplyRewardToPlayer();
    // In the first call the id is 6 - 4 = 2 and the amount is 2. No unlock comes before it,
    // because the fake's first slot is open unless a test locks it.
    EXPECT_EQ(_boosters->calls, (std::vector<std::string>{"add 2x2", "unlock"}));
}

TEST_F(RewardTypesTest, TheFabricMakesStarsAStarsRewardWithTheLevelService) {
    const RewardFabric fabric(_users, _boosters, _levels);
    const auto reward = fabric.GetRewardInstance(RewardFakes::ConfigReward(RewardTypeId::Stars, 2));
    EXPECT_EQ(RewardRegistry::FullNameOf(*reward), std::string(RewardRegistry::NAMESPACE_PREFIX) + "StarsReward");
    EXPECT_EQ(reward->Amount(), 2);
    reward->ApplyRewardToPlayer();
    EXPECT_EQ(_levels->gainedStars, std::vector<int>{2});
    // This message would mean that the fabric had returned the reward without passing the level
    // service on.
    EXPECT_FALSE(_log.Contains("SetLevelService()"));
}

TEST_F(RewardTypesTest, TheFabricRefusesUnknownTypes) {
    const RewardFabric fabric(_users, _boosters);
    for (const int type : {9, -1}) {
        SCOPED_TRACE(type);
        EXPECT_THROW(fabric.GetRewardInstance(RewardFakes::ConfigReward(static_cast<RewardTypeId>(type), 1)),
                     std::out_of_range);
    }
    // 3 and 7 lie directly on either side of the booster types 4 to 6, so they catch a range check
    // that is off by one.
    for (const int type : {3, 7}) {
        // Caught by hand and not with EXPECT_THROW, so that the message can be checked for the
        // parameter's name as well as the type of the exception.
        try {
            RewardFabric::GetBoosterIdFromRewardType(static_cast<RewardTypeId>(type));
            ADD_FAILURE() << "no error for " << type;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("rewardTypeId"), std::string::npos);
        }
    }
}

TEST_F(RewardTypesTest, TheRegistryRebuildsEveryClassFromItsSavedName) {
    for (const char* className : {"CoinsReward", "EnergyReward", "FlockIncreaseReward", "FieldIncreaseReward",
                                  "StarsReward", "BoosterSlotReward", "BoosterReward"}) {
        SCOPED_TRACE(className);
        // Spelled out instead of taken from NAMESPACE_PREFIX, so a change to that constant fails
        // here. Records already saved hold the names in this form and must stay readable.
        const std::string name = std::string("QuorvexGames.Ramfold.Services.Rewards.RewardTypes.") + className;
        // Each class gets the id 2 and the amount 5; only the booster reward has its id checked,
        // further down.
        const auto reward = RewardRegistry::Create(name, 2, 5, _users);
        ASSERT_NE(reward, nullptr);
        EXPECT_EQ(RewardRegistry::FullNameOf(*reward), name);
        EXPECT_EQ(reward->Amount(), 5);
    }
    EXPECT_EQ(std::dynamic_pointer_cast<BoosterReward>(
                  RewardRegistry::Create("QuorvexGames.Ramfold.Services.Rewards.RewardTypes.BoosterReward", 2, 5, _users))
                  ->BoosterId(),
              2);
    // An unknown name gives null and not an exception, so a caller that restores a list can skip
    // one entry and go on with the rest.
    for (const char* unknown : {"CoinsReward", "QuorvexGames.Ramfold.Services.Rewards.RewardTypes.GemsReward", ""}) {
        EXPECT_EQ(RewardRegistry::Create(unknown, 0, 1, _users), nullptr) << unknown;
    }
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Rewards::RewardTypes
