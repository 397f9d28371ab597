/*
 * Drives the reward service against fake user, level and booster services and checks how rewards
 * are queued, applied, saved and restored. An added reward is only pending; a run, with or without
 * animation, applies it to the profile. A pause copies the pending list into the profile's saved
 * list, from which a later start rebuilds the rewards. Waits use the frame loop's time, which the
 * tests advance by hand, so the 500 ms before a reward is applied can be checked to the
 * millisecond. A service must be started before it reads the saved list or reacts to a pause.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/ApplicationStateFacade/ApplicationStateFacade.h"
#include "game/Services/Rewards/RewardRegistry.h"
#include "game/Services/Rewards/RewardService.h"
#include "game/Services/Rewards/RewardTypes/BoosterReward.h"
#include "game/Services/Rewards/RewardTypes/BoosterSlotReward.h"
#include "game/Services/Rewards/RewardTypes/CoinsReward.h"
#include "game/Services/Rewards/RewardTypes/EnergyReward.h"
#include "game/Services/Rewards/RewardTypes/StarsReward.h"
#include "game/Services/User/UserDataEventListener.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "tests/game/Services/Rewards/RewardFakes.h"

namespace QuorvexGames::Ramfold::Services::Rewards {
namespace {

using namespace RewardTypes;
using Configs::RewardTypeId;
using User::BalanceChangeReason;
using User::Data::RewardSaveData;
using RewardPtr = IRewardService::RewardPtr;
using RewardList = IRewardService::RewardList;

// Saved records hold class names with this dotted prefix; a bare class name is not recognised when
// the list is read back.
constexpr const char* PREFIX = "QuorvexGames.Ramfold.Services.Rewards.RewardTypes.";

std::string Name(const char* className) { return std::string(PREFIX) + className; }

class RewardServiceTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    // The block index is static, so a value left behind by one test would reach the next.
    void TearDown() override { Signals::MainMenuBlockSignal::SetBlockIndex(0); }

    // A new player with a listener that has cached its balances, and a service not yet started.
    void Reset() {
        // Reset also runs between the cases of one test, so the service of the case before is
        // disposed before its user service is swapped for a new one.
        if (service) service->Dispose();
        Signals::MainMenuBlockSignal::SetBlockIndex(0);
        currencies.clear();
        _users = ProgressionFakes::UserService::NewPlayer();
        _facade->Construct(_users, nullptr);
        _listener = std::make_shared<User::UserDataEventListener>(_users, _levels, nullptr);
        _listener->Initialize();
        _currencies = _listener->CurrencyChanged().Subscribe([this](const User::CurrencyData& d) {
            currencies.push_back(d);
        });
        _loop.AdvanceFrames(1);
        service = NewService();
    }

    // A replacement service gets the same fakes as the one before it, so the pending rewards it
    // finds after a start can only come from the user record.
    std::shared_ptr<RewardService> NewService() {
        return std::make_shared<RewardService>(_levels, _users, _facade, _bus, _listener, _boosters);
    }
    void Start() {
        auto start = service->InitializeAsync();
        ASSERT_TRUE(start.IsCompletedSuccessfully());
    }
    // The saved record read back as a restart would, and a new service started on it.
    void Restart() {
        // Going through JSON leaves only what is really serialised, and the new record shares no
        // objects with the old one. The copy is taken before Dispose, so nothing that disposal
        // does can reach it.
        const User::Data::Json saved = *_users->data;
        auto record = std::make_shared<User::Data::UserData>();
        saved.get_to(*record);
        record->CompleteMissingParts(ProgressionFakes::NewPlayerConfig());
        service->Dispose();
        // Has to be in place before Start, which reads the saved rewards from the current record.
        _users->data = record;
        service = NewService();
        Start();
    }
    std::shared_ptr<User::Data::IUserProfile> Profile() const { return _users->Profile(); }
    // Without an argument this reads the balance; the overload that takes an amount builds a
    // reward and changes no balance.
    std::int64_t Coins() const { return Profile()->Coins()->GetAmount(); }
    int Flock() const { return Profile()->Energy()->GetAmount(); }
    RewardPtr Coins(int amount) { return std::make_shared<CoinsReward>(amount, _users); }
    RewardPtr Sheep(int amount) { return std::make_shared<EnergyReward>(amount, _users); }
    // A booster reward made by hand needs its booster service set, or applying it would only log
    // an error.
    RewardPtr Booster(int id, int amount) {
        auto reward = std::make_shared<BoosterReward>(id, amount, _users);
        reward->SetBoosterService(_boosters);
        return reward;
    }
    static int Blocks() { return Signals::MainMenuBlockSignal::BlockIndex(); }

    // Members are built in this order and destroyed in reverse, so the loop is current before
    // anything that may use it is made, and it outlives the service, which is declared last.
    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    // New player: 100 coins, flock 10 of 20.
    std::shared_ptr<ProgressionFakes::UserService> _users = ProgressionFakes::UserService::NewPlayer();
    std::shared_ptr<RewardFakes::LevelService> _levels = std::make_shared<RewardFakes::LevelService>();
    std::shared_ptr<RewardFakes::BoosterService> _boosters = std::make_shared<RewardFakes::BoosterService>();
    std::shared_ptr<ApplicationState::ApplicationStateFacade> _facade =
        std::make_shared<ApplicationState::ApplicationStateFacade>(&_loop);
    std::shared_ptr<Engine::DI::SignalBus> _bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<User::UserDataEventListener> _listener;
    Engine::Reactive::Event<const User::CurrencyData&>::Subscription _currencies;
    std::vector<User::CurrencyData> currencies;
    std::shared_ptr<RewardService> service;
};

TEST_F(RewardServiceTest, MatchAndLevelUpRewardsComeFromTheLevelRecords) {
    // The 70 coins expected for 4 are 50 + 4 * 5.
    _levels->winRewards = std::make_shared<RewardFakes::WinRewardsConfig>(50, 5);
    const auto rewards = service->GetWinGameRewards(4);
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_NE(std::dynamic_pointer_cast<CoinsReward>(rewards[0]), nullptr);
    EXPECT_EQ(rewards[0]->Amount(), 70);
    // Asking for win rewards only builds them; they become pending when a caller passes them to
    // AddReward.
    EXPECT_TRUE(service->GetRewards().empty());

    // Missing records are logged and grant nothing.
    _levels->winRewards = nullptr;
    EXPECT_TRUE(service->GetWinGameRewards(4).empty());
    EXPECT_TRUE(service->GetLevelUpRewards().empty());
    EXPECT_EQ(_log.Errors().size(), 2u);
}

TEST_F(RewardServiceTest, ConfiguredRewardsBecomeRewardObjectsInOrder) {
    const IRewardService::ConfigRewardList config{
        std::make_shared<RewardFakes::ConfigReward>(RewardTypeId::Coins, 100),
        std::make_shared<RewardFakes::ConfigReward>(RewardTypeId::BoosterBladeRunner, 2),
        std::make_shared<RewardFakes::ConfigReward>(RewardTypeId::Sheep, 3),
    };
    const auto rewards = service->GetRewardsByIRewardConfig(config);
    ASSERT_EQ(rewards.size(), 3u);
    EXPECT_EQ(RewardRegistry::FullNameOf(*rewards[0]), Name("CoinsReward"));
    EXPECT_EQ(rewards[0]->Amount(), 100);
    const auto booster = std::dynamic_pointer_cast<BoosterReward>(rewards[1]);
    ASSERT_NE(booster, nullptr);
    // A booster's id is its reward type's value minus 4, so this type, with the value 5, gives 1.
    EXPECT_EQ(booster->BoosterId(), 1);
    EXPECT_EQ(booster->Amount(), 2);
    EXPECT_EQ(RewardRegistry::FullNameOf(*rewards[2]), Name("EnergyReward"));
    EXPECT_EQ(rewards[2]->Amount(), 3);

    const IRewardService::ConfigRewardList stars{std::make_shared<RewardFakes::ConfigReward>(RewardTypeId::Stars, 1)};
    const auto starsRewards = service->GetRewardsByIRewardConfig(stars);
    ASSERT_EQ(starsRewards.size(), 1u);
    // The reward can be applied at once because the service supplied the level service while
    // building it; no setter is called here.
    starsRewards[0]->ApplyRewardToPlayer();
    EXPECT_EQ(_levels->gainedStars, std::vector<int>{1});
}

// An empty list and a booster slot both count as no boosters, and a null entry is passed over
// without hiding the booster that follows it.
TEST_F(RewardServiceTest, OnlyBoosterRewardsCountAsBoosters) {
    EXPECT_FALSE(service->IsRewardsContainsBoosters({}));
    EXPECT_FALSE(service->IsRewardsContainsBoosters({Coins(1), std::make_shared<BoosterSlotReward>(1, _users)}));
    EXPECT_TRUE(service->IsRewardsContainsBoosters({nullptr, Booster(0, 1)}));
}

TEST_F(RewardServiceTest, ARunAppliesEachRewardAfterItsWaitWhileTheMenuIsBlocked) {
    Start();
    service->AddReward(Coins(10));
    // A null reward is dropped: the run below performs two rewards, and one is left after the
    // first.
    service->AddReward(nullptr);
    service->AddReward(Sheep(2));
    // Written into the saved list after Start has read it, so it never becomes pending and its 10
    // coins are not granted. It is there to show that the end of the run empties the list.
    Profile()->Rewards()->push_back({Name("CoinsReward"), 0, 10});
    std::vector<int> performed;
    auto subscription = service->RewardPerformed().Subscribe([&](const RewardPtr& r) { performed.push_back(r->Amount()); });
    int callbacks = 0;

    auto run = service->PerformRewards([&] { ++callbacks; });
    EXPECT_EQ(Blocks(), 1);
    // RewardPerformed fires when a reward's turn begins, not when it is applied. The 10 is
    // reported at 0 ms and reaches the balance at 500; the 2 is reported at 500 and reaches the
    // flock at 1000.
    EXPECT_EQ(performed, std::vector<int>{10});
    _loop.AdvanceTime(499);
    EXPECT_EQ(Coins(), 100);
    _loop.AdvanceTime(1);
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(Flock(), 10);
    EXPECT_EQ(performed, (std::vector<int>{10, 2}));
    // A reward leaves the pending list as soon as it is applied, not at the end of the run, so
    // only the sheep remain here.
    EXPECT_EQ(service->GetRewards().size(), 1u);
    _loop.AdvanceTime(500);
    EXPECT_EQ(Flock(), 12);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Blocks(), 0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(service->GetRewards().empty());
    EXPECT_TRUE(Profile()->Rewards()->empty());

    // A run with nothing pending still blocks and unblocks and runs its callback.
    auto empty = service->PerformRewards([&] { ++callbacks; });
    EXPECT_TRUE(empty.IsCompletedSuccessfully());
    EXPECT_EQ(callbacks, 2);
}

TEST_F(RewardServiceTest, ARegisteredLauncherAnimatesEachRewardBeforeItIsApplied) {
    Start();
    auto launcher = std::make_shared<RewardFakes::AnimationLauncher>(800);
    // The service does not keep the launcher alive: once this test lets go of its pointer, the
    // next run has to manage without it.
    service->SetAnimationLauncher(launcher);
    service->AddReward(Coins(10));
    auto run = service->PerformRewards();
    // The 800 ms animation replaces the 500 ms wait and is not added to it: at 700 ms the coins
    // are still missing, and at 800 they are there and the run is over.
    _loop.AdvanceTime(700);
    EXPECT_EQ(Coins(), 100);
    _loop.AdvanceTime(100);
    EXPECT_EQ(Coins(), 110);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    ASSERT_EQ(launcher->animated.size(), 1u);

    // The launcher's object went away: the plain wait takes over.
    launcher.reset();
    service->AddReward(Coins(5));
    auto next = service->PerformRewards();
    _loop.AdvanceTime(500);
    EXPECT_EQ(Coins(), 115);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
}

TEST_F(RewardServiceTest, ASecondRunWhileOneIsInProgressEndsAtOnceWithoutItsCallback) {
    Start();
    service->AddReward(Coins(10));
    int first = 0;
    int second = 0;
    auto run = service->PerformRewards([&] { ++first; });
    // The second call neither queues behind the first run nor shares its end. Its task completes
    // at once, its callback is dropped, and the block index stays at 1. A caller that relies on
    // its callback must not start a run while another is in progress.
    auto again = service->PerformRewards([&] { ++second; });
    EXPECT_TRUE(again.IsCompletedSuccessfully());
    EXPECT_EQ(Blocks(), 1);
    _loop.AdvanceTime(500);
    EXPECT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Coins(), 110);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
}

TEST_F(RewardServiceTest, RewardsAddedDuringARunWaitForTheNextRun) {
    Start();
    service->AddReward(Coins(10));
    auto run = service->PerformRewards();
    // The run works through the rewards that were pending when it began. The 7 joins at 200 ms and
    // the run still ends at 500 with 100 + 10 coins; a run that followed the live list would go on
    // until 1000.
    _loop.AdvanceTime(200);
    const auto late = Coins(7);
    service->AddReward(late);
    _loop.AdvanceTime(300);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Coins(), 110);
    // This compares pointers, so the very object that was added must still be pending, not a copy
    // with the same amount.
    EXPECT_EQ(service->GetRewards(), RewardList{late});
    // The end of the run leaves the late one in the saved copy, not an empty list.
    EXPECT_EQ(*Profile()->Rewards(), (std::vector<RewardSaveData>{{Name("CoinsReward"), 0, 7}}));

    auto next = service->PerformRewards();
    _loop.AdvanceTime(500);
    EXPECT_TRUE(next.IsCompletedSuccessfully());
    EXPECT_EQ(Coins(), 117);
}

// Both failures strike during the second reward's turn. The first reward is already in the balance
// and must stay there without being pending again, while the second and third must keep their
// order.
TEST_F(RewardServiceTest, ARunThatFailsUnblocksTheMenuAndKeepsTheRestPending) {
    struct Case {
        const char* name;
        bool disposeMidRun;  // otherwise the second animation throws
    };
    for (const auto& c : {Case{"animation throws", false}, Case{"service disposed", true}}) {
        SCOPED_TRACE(c.name);
        Reset();
        Start();
        // With 100 ms for the first animation and a throw in the second, this run has failed well
        // before the 600 ms step below ends.
        auto launcher = std::make_shared<RewardFakes::AnimationLauncher>(100, 1);
        if (!c.disposeMidRun) service->SetAnimationLauncher(launcher);
        const auto first = Coins(10);
        const auto second = Coins(20);
        const auto third = Sheep(3);
        service->UpdateReward({first, second, third});
        int callbacks = 0;

        auto run = service->PerformRewards([&] { ++callbacks; });
        // No launcher is set in this case, so at 500 ms the first plain wait ends and its 10 coins
        // are applied. Dispose then meets the run in its second wait and has to end it.
        if (c.disposeMidRun) {
            _loop.AdvanceTime(500);
            service->Dispose();
        }
        _loop.AdvanceTime(600);
        ASSERT_TRUE(run.IsCompleted());
        EXPECT_FALSE(run.IsCompletedSuccessfully());
        EXPECT_EQ(Blocks(), 0);
        // The callback belongs to a successful end only, whereas the menu block is released on
        // failure too.
        EXPECT_EQ(callbacks, 0);
        EXPECT_EQ(Coins(), 110);
        EXPECT_EQ(service->GetRewards(), (RewardList{second, third}));

        // Not held up by the failed run.
        service->SetAnimationLauncher(nullptr);
        // The rest goes in without waits, giving 110 + 20 coins and 10 + 3 sheep. This works on
        // the disposed service as well, since its pending list was kept.
        service->PerformRewardsWithoutAnimation();
        EXPECT_EQ(Coins(), 130);
        EXPECT_EQ(Flock(), 13);
        // Another waiting run is tried only on the service that is still live. It has nothing
        // pending, so it completes at once, which shows that the failed run is no longer counted
        // as in progress.
        if (!c.disposeMidRun) {
            auto next = service->PerformRewards([&] { ++callbacks; });
            EXPECT_TRUE(next.IsCompletedSuccessfully());
            EXPECT_EQ(callbacks, 1);
        }
    }
}

TEST_F(RewardServiceTest, BalanceChangesAreReportedOnceAppliedWithTheAmountAdded) {
    struct Case {
        const char* name;
        bool animated;
    };
    for (const auto& c : {Case{"run", true}, Case{"without animation", false}}) {
        SCOPED_TRACE(c.name);
        Reset();
        Start();
        // 15 sheep on a flock of 10 of 20: only 10 fit.
        service->AddReward({Coins(30), Sheep(15), std::make_shared<StarsReward>(2, _users)}, "End_Game",
                           BalanceChangeReason::GameWon);
        // Adding reports nothing, because listeners must not hear of a balance that the profile
        // does not hold yet.
        EXPECT_TRUE(currencies.empty());
        if (c.animated) {
            auto run = service->PerformRewards();
            // Three rewards take 500 ms each. The coins are applied and reported at 500, and the
            // further 1000 covers the sheep and the stars.
            _loop.AdvanceTime(500);
            ASSERT_EQ(currencies.size(), 1u);
            EXPECT_EQ(currencies[0].NewAmount, Coins());
            _loop.AdvanceTime(1000);
            EXPECT_TRUE(run.IsCompletedSuccessfully());
        } else {
            service->PerformRewardsWithoutAnimation();
        }
        // The stars produce no currency report, so three rewards give two entries.
        ASSERT_EQ(currencies.size(), 2u);
        EXPECT_EQ(currencies[0].RewardTypeId, RewardTypeId::Coins);
        EXPECT_EQ(currencies[0].AddedAmount, 30);
        EXPECT_EQ(currencies[0].Reason, BalanceChangeReason::GameWon);
        EXPECT_EQ(currencies[0].Source, "End_Game");
        EXPECT_EQ(currencies[1].RewardTypeId, RewardTypeId::Sheep);
        // The added amount is the real difference in the balance, 20 - 10 = 10, not the 15 that
        // the reward carries.
        EXPECT_EQ(currencies[1].AddedAmount, 10);
        EXPECT_EQ(currencies[1].NewAmount, 20);
    }
}

TEST_F(RewardServiceTest, ARewardAppliedElsewhereDuringARunIsNotAppliedAgain) {
    Start();
    service->AddReward(Coins(10));
    service->AddReward(Coins(20));
    // This run has taken on both rewards and is waiting to apply the 10 when the shop's call
    // applies 10, 20 and 5, which makes 135. After each wait the run must find out whether its
    // reward is still pending; applying both again would give 165.
    auto run = service->PerformRewards();
    _loop.AdvanceTime(200);
    // A shop pack bought meanwhile applies everything pending at once.
    service->AddReward({Coins(5)}, "Shop", BalanceChangeReason::Other);
    service->PerformRewardsWithoutAnimation();
    EXPECT_EQ(Coins(), 135);
    _loop.AdvanceTime(1000);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Coins(), 135);
    // Finding its rewards gone is no failure for the run: it completes normally and releases the
    // block it took.
    EXPECT_EQ(Blocks(), 0);
}

TEST_F(RewardServiceTest, PendingRewardsSurviveAPauseAndARestartInOrder) {
    Start();
    auto stars = std::make_shared<StarsReward>(3, _users);
    stars->SetLevelService(_levels);
    service->AddReward(Coins(40));
    service->AddReward(Booster(2, 4));
    service->AddReward(stars);
    // A negative amount has to keep its sign through the save, although applying it changes
    // nothing: the flock is still 10 at the end.
    service->AddReward(Sheep(-3));
    _loop.RaisePause(true);
    EXPECT_EQ(*Profile()->Rewards(), (std::vector<RewardSaveData>{{Name("CoinsReward"), 0, 40},
                                                                   {Name("BoosterReward"), 2, 4},
                                                                   {Name("StarsReward"), 0, 3},
                                                                   {Name("EnergyReward"), 0, -3}}));

    Restart();
    const auto& pending = service->GetRewards();
    ASSERT_EQ(pending.size(), 4u);
    std::vector<RewardSaveData> rebuilt;
    for (const auto& r : pending) {
        // Only booster rewards carry an id; the others are saved with 0, so the rebuilt list has
        // to use 0 for them to match.
        const auto* booster = dynamic_cast<const BoosterReward*>(r.get());
        rebuilt.push_back({*RewardRegistry::FullNameOf(*r), booster ? booster->BoosterId() : 0, r->Amount()});
    }
    EXPECT_EQ(rebuilt, *Profile()->Rewards());

    // Rebuilt rewards come with their services and the first run empties the saved copy.
    auto run = service->PerformRewards();
    // Four rewards at 500 ms each. In the booster call checked below, 2 is the id and 4 the
    // amount.
    _loop.AdvanceTime(2000);
    ASSERT_TRUE(run.IsCompletedSuccessfully());
    EXPECT_EQ(Coins(), 140);
    EXPECT_EQ(_boosters->calls, std::vector<std::string>{"add 2x4"});
    EXPECT_EQ(_levels->gainedStars, std::vector<int>{3});
    EXPECT_EQ(Flock(), 10);
    EXPECT_TRUE(Profile()->Rewards()->empty());
}

TEST_F(RewardServiceTest, ARecordWrittenDuringARunNoLongerListsTheRewardsAlreadyApplied) {
    Start();
    service->AddReward(Coins(40));
    service->AddReward(Sheep(2));
    service->AddReward(Coins(5));
    _loop.RaisePause(true);
    ASSERT_EQ(Profile()->Rewards()->size(), 3u);

    // This run is never finished. Restart copies the record while two rewards are still waiting,
    // and no second pause comes in between, so the saved list must shrink as each reward is
    // applied. Were it cleared only at the end, the 40 coins would be granted again and the last
    // balance would be 185.
    auto run = service->PerformRewards();
    _loop.AdvanceTime(500);
    ASSERT_EQ(Coins(), 140);
    // The record is written with the new coins and the process ends before the run does.
    Restart();
    std::vector<int> pending;
    for (const auto& r : service->GetRewards()) pending.push_back(r->Amount());
    EXPECT_EQ(pending, (std::vector<int>{2, 5}));
    service->PerformRewardsWithoutAnimation();
    EXPECT_EQ(Coins(), 145);
    EXPECT_EQ(Flock(), 12);
}

TEST_F(RewardServiceTest, APauseWithNothingPendingLeavesTheSavedListAlone) {
    // No class is known for this name, so Start restores nothing. The entry must survive all the
    // same: writing the empty pending list over it on a pause would erase it.
    Profile()->Rewards()->push_back({Name("GemsReward"), 0, 9});
    Start();
    EXPECT_TRUE(service->GetRewards().empty());
    _loop.RaisePause(true);
    EXPECT_EQ(*Profile()->Rewards(), (std::vector<RewardSaveData>{{Name("GemsReward"), 0, 9}}));
}

TEST_F(RewardServiceTest, AnUnknownSavedRewardIsLoggedAndSkippedUntilARunClearsIt) {
    Profile()->Rewards()->push_back({Name("CoinsReward"), 0, 5});
    Profile()->Rewards()->push_back({Name("GemsReward"), 0, 9});
    // Without the prefix this name is as unknown as the one above, so its 6 coins are not granted.
    Profile()->Rewards()->push_back({"CoinsReward", 0, 6});
    Profile()->Rewards()->push_back({Name("EnergyReward"), 0, 2});
    Start();
    ASSERT_EQ(service->GetRewards().size(), 2u);
    EXPECT_EQ(service->GetRewards()[0]->Amount(), 5);
    EXPECT_EQ(service->GetRewards()[1]->Amount(), 2);
    EXPECT_TRUE(_log.Contains("GemsReward"));
    // Skipping an entry does not remove it; restoring only reads the list.
    EXPECT_EQ(Profile()->Rewards()->size(), 4u);

    service->PerformRewardsWithoutAnimation();
    EXPECT_EQ(Coins(), 105);
    // The list is emptied as a whole, so the two unrecognised entries go together with the two
    // that were applied.
    EXPECT_TRUE(Profile()->Rewards()->empty());
}

// Notes every read of the user record made off the main thread.
class MainThreadUsers final : public User::IUserService {
public:
    explicit MainThreadUsers(std::shared_ptr<User::IUserService> inner) : _inner(std::move(inner)) {}
    Engine::Tasks::Task<void> InitializeAsync() override { return Engine::Tasks::CompletedTask(); }
    bool IsNeedCheckInternet() const override { return false; }
    std::string_view ClassName() const override { return "UserService"; }
    std::shared_ptr<User::Data::IUserData> GetData() const override {
        if (!Engine::Loop::FrameLoop::Main().IsMainThread()) offMainThreadReads.fetch_add(1);
        return _inner->GetData();
    }
    bool FlushUserData() override { return true; }
    void ResetUserData() override {}
    Engine::Reactive::Event<>& UserDataSaving() override { return saving; }
    Engine::Reactive::Event<>& UserDataSaved() override { return saved; }
    Engine::Reactive::Event<> saving;
    Engine::Reactive::Event<> saved;
    // Atomic because the reads it counts would come from another thread, and mutable because
    // GetData is const.
    mutable std::atomic<int> offMainThreadReads{0};

private:
    std::shared_ptr<User::IUserService> _inner;
};

TEST_F(RewardServiceTest, StartedOnAWorkerTheStartUpRunsOnTheMainThread) {
    Profile()->Rewards()->push_back({Name("CoinsReward"), 0, 5});
    const auto users = std::make_shared<MainThreadUsers>(_users);
    // Takes the place of the service made by Reset, which was never started, so only this one
    // restores the list and answers the pause. The wrapper passes reads on to the same user record
    // that Profile shows.
    service = std::make_shared<RewardService>(_levels, users, _facade, _bus, _listener, _boosters);
    auto start = Engine::Tasks::RunOnWorker([this] { return service->InitializeAsync(); });
    // Handing the job to a worker takes real time; the rest is frame-driven.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!start.IsCompleted() && std::chrono::steady_clock::now() < deadline) _loop.StepAfterWorkers(1.0 / 60.0);
    // The deadline makes a start-up that never completes fail here instead of looping for ever.
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_EQ(users->offMainThreadReads.load(), 0);
    ASSERT_EQ(service->GetRewards().size(), 1u);
    service->AddReward(Coins(7));
    _loop.RaisePause(true);
    // The restored 5 and the added 7 make two entries, which also shows that a start-up begun on a
    // worker ends up listening for the pause.
    EXPECT_EQ(Profile()->Rewards()->size(), 2u);
}

TEST_F(RewardServiceTest, DisposedWhileItsStartUpWaitsForTheMainThreadItNeitherRestoresNorSaves) {
    Profile()->Rewards()->push_back({Name("CoinsReward"), 0, 5});
    // The start-up group runs on a worker: its rest is posted to the main thread.
    Engine::Tasks::Task<void> start;
    // The thread is joined before any frame runs, so the part posted to the main thread is certain
    // to be still waiting when Dispose is called.
    std::thread worker([this, &start] { start = service->InitializeAsync(); });
    worker.join();
    ASSERT_FALSE(start.IsCompleted());
    service->Dispose();
    // These frames give the posted part its turn; it has to notice the disposal and cancel the
    // task instead of restoring the 5 coins.
    _loop.AdvanceFrames(2);

    EXPECT_TRUE(start.IsCanceled());
    EXPECT_TRUE(service->GetRewards().empty());
    // Not subscribed to the suspend notice: a pending reward is not written over the saved list.
    service->AddReward(Coins(7));
    _loop.RaisePause(true);
    EXPECT_EQ(*Profile()->Rewards(), (std::vector<RewardSaveData>{{Name("CoinsReward"), 0, 5}}));
    // Being disposed early is a normal end of the start-up, so the cancellation must not be logged
    // as an error.
    EXPECT_TRUE(_log.Errors().empty());
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Rewards
