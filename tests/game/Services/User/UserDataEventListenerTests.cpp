/*
 * Follows balance, booster and level changes from the player's record to the subscribers of the
 * listener. The listener keeps a cache of the last reported balances, which a per-frame wait
 * started by Initialize fills once the record exists. Changing the record raises no currency event
 * by itself: a caller changes it first and then reports it, and the listener works out the
 * difference from its cache. Level-ups arrive as a signal from the level service, and Dispose ends
 * both that subscription and the wait.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "game/Services/User/UserDataEventListener.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::User {
namespace {

using Configs::RewardTypeId;
using ProgressionFakes::StubLevelService;
using ProgressionFakes::UserService;

// Member order matters: the loop is made current before the listener exists, and the services and
// the catalogue are initialised before the listener that receives them.
class UserDataEventListenerTest : public ::testing::Test {
protected:
    // Subscribes before a test calls Initialize, so no currency event can be missed.
    void SetUp() override {
        _subscription = listener->CurrencyChanged().Subscribe([this](const CurrencyData& d) { raised.push_back(d); });
    }
    // Starts the listener and lets its per-frame wait see the record.
    void StartLive() {
        // Initialize alone leaves the cache empty; it takes one frame for the wait to find the
        // record.
        listener->Initialize();
        _loop.AdvanceFrames(1);
    }
    std::shared_ptr<Data::IUserProfile> Profile() { return _users->Profile(); }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    std::shared_ptr<UserService> _users = UserService::NewPlayer();
    std::shared_ptr<StubLevelService> _levels = std::make_shared<StubLevelService>();
    // The catalogue links an id to a name, and the name decides which reward type is reported for
    // a booster.
    std::shared_ptr<const UserDataEventListener::BoostersData> _boosters =
        Configs::Providers::LocalConfig::LocalAssetJson::FromText<UserDataEventListener::BoostersData>(
            R"({"Booster":[{"ID":0,"Name":"TrimmerStrike"},{"ID":1,"Name":"BladeRunner"},{"ID":2,"Name":"MowMentum"}]})");
    std::shared_ptr<UserDataEventListener> listener = std::make_shared<UserDataEventListener>(_users, _levels, _boosters);
    std::vector<CurrencyData> raised;
    // Declared last and so destroyed first, while the vector its callback writes to still exists.
    Engine::Reactive::Event<const CurrencyData&>::Subscription _subscription;
};

TEST_F(UserDataEventListenerTest, CacheWaitsFrameByFrameForTheUserRecord) {
    // Kept aside so that the same record can turn up later, as it does when loading takes a few
    // frames.
    auto record = _users->data;
    _users->data = nullptr;
    listener->Initialize();
    _loop.AdvanceFrames(5);
    EXPECT_EQ(listener->UserData().UserId, "");
    EXPECT_EQ(listener->UserData().Coins, 0);

    _users->data = record;
    // The first frame after the record appears is enough to fill the cache.
    _loop.AdvanceFrames(1);
    const auto cache = listener->UserData();
    EXPECT_EQ(cache.UserId, "player-1");
    EXPECT_EQ(cache.Coins, 100);
    EXPECT_EQ(cache.Energy, 10);
    EXPECT_EQ(cache.Level, 1);
}

TEST_F(UserDataEventListenerTest, BalanceChangesCarryTheDifferenceToTheLastReportedBalance) {
    StartLive();
    Profile()->Coins()->SetAmount(150);
    listener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::GameWon, "End_Game");
    // Nothing changed since the last report, yet an event is still raised, with a difference of 0,
    // because the first report moved the cache to 150.
    listener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::GameWon, "End_Game");
    // Two unreported flock changes arrive as one difference.
    Profile()->Energy()->TrySubtract(4);
    Profile()->Energy()->TryAdd(1);
    // The flock went 10, 6, 7 without a report, so the single event carries 7 - 10 = -3.
    listener->BalanceChanged(RewardTypeId::Sheep, BalanceChangeReason::ByTimer, "SheepRegenerator");

    ASSERT_EQ(raised.size(), 3U);
    EXPECT_EQ(raised[0].RewardTypeId, RewardTypeId::Coins);
    EXPECT_EQ(raised[0].AddedAmount, 50);
    EXPECT_EQ(raised[0].NewAmount, 150);
    EXPECT_EQ(raised[0].Reason, BalanceChangeReason::GameWon);
    EXPECT_EQ(raised[0].Source, "End_Game");
    EXPECT_EQ(raised[1].AddedAmount, 0);
    EXPECT_EQ(raised[1].NewAmount, 150);
    EXPECT_EQ(raised[2].RewardTypeId, RewardTypeId::Sheep);
    EXPECT_EQ(raised[2].AddedAmount, -3);
    EXPECT_EQ(raised[2].NewAmount, 7);
    EXPECT_EQ(raised[2].Source, "SheepRegenerator");
    EXPECT_EQ(listener->UserData().Coins, 150);
    EXPECT_EQ(listener->UserData().Energy, 7);
}

TEST_F(UserDataEventListenerTest, ChangeReportedBeforeTheCacheIsFilledCountsTheWholeBalance) {
    listener->Initialize();
    // No frame has passed, so the cache still holds 0 coins and the difference is 100 - 0.
    listener->BalanceChanged(RewardTypeId::Coins, BalanceChangeReason::EnteredGame, "Lobby");
    ASSERT_EQ(raised.size(), 1U);
    EXPECT_EQ(raised[0].AddedAmount, 100);
}

TEST_F(UserDataEventListenerTest, BoosterChangesByCatalogueName) {
    StartLive();
    // Booster 2 alone gets a stack; the other two show what is reported without one.
    Profile()->BoosterItemData()->AddItem(2, 5);
    struct Case {
        int boosterId;
        int change;
        RewardTypeId type;
        std::int64_t newAmount;
    };
    const Case cases[] = {
        {0, 3, RewardTypeId::BoosterTrimmerStrike, 3},  // no stack: the change itself
        {1, -1, RewardTypeId::BoosterBladeRunner, -1},
        {2, 2, RewardTypeId::BoosterMowMentum, 5},  // the stack's amount
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.boosterId);
        raised.clear();
        // The call reports a change and does not apply it: booster 2 with a change of 2 gives 5,
        // not 7, so the stack must be updated beforehand.
        listener->BoosterBalanceChanged(c.boosterId, BalanceChangeReason::UseBooster, c.change, "Game");
        ASSERT_EQ(raised.size(), 1U);
        EXPECT_EQ(raised[0].RewardTypeId, c.type);
        EXPECT_EQ(raised[0].AddedAmount, c.change);
        EXPECT_EQ(raised[0].NewAmount, c.newAmount);
        EXPECT_EQ(raised[0].Reason, BalanceChangeReason::UseBooster);
    }
    EXPECT_EQ(listener->UserData().Coins, 100);

    raised.clear();
    // Id 7 is not in the catalogue, so there is no reward type to report: one error is logged and
    // no event goes out.
    listener->BoosterBalanceChanged(7, BalanceChangeReason::Free, 1, "Shop");
    EXPECT_TRUE(raised.empty());
    EXPECT_EQ(_log.Errors().size(), 1U);
}

TEST_F(UserDataEventListenerTest, EachLevelUpRaisesLevelChangedOnceWithTheNewLevel) {
    StartLive();
    std::vector<int> levels;
    auto sub = listener->LevelChanged().Subscribe([&](int level) { levels.push_back(level); });
    // The signal carries no number; the listener reads the level from the profile, so it has to be
    // set before the signal is raised.
    Profile()->SetLevel(2);
    _levels->levelUp.Raise();
    Profile()->SetLevel(3);
    _levels->levelUp.Raise();
    EXPECT_EQ(levels, (std::vector<int>{2, 3}));
    EXPECT_EQ(listener->UserData().Level, 3);

    listener->Dispose();
    // The listener no longer hears the signal, and the count stays at 2.
    _levels->levelUp.Raise();
    EXPECT_EQ(levels.size(), 2U);
}

TEST_F(UserDataEventListenerTest, DisposeWhileWaitingEndsTheWait) {
    auto record = _users->data;
    _users->data = nullptr;
    listener->Initialize();
    _loop.AdvanceFrames(2);
    listener->Dispose();
    // The record arrives after Dispose, and a wait that was still running would copy it into the
    // cache in the frames below.
    _users->data = record;
    _loop.AdvanceFrames(3);
    EXPECT_EQ(listener->UserData().UserId, "");
    // No handler is left on the level service.
    EXPECT_EQ(_levels->levelUp.Count(), 0U);
    EXPECT_TRUE(_log.Errors().empty());
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::User
