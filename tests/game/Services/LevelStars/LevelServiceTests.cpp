/*
 * Checks how gained stars turn into levels and how a level change reloads the records of the new
 * level. A LevelService runs on a simulated loop with fake configuration, user and live-ops
 * services; stars go in through GainStars, and the outcome is read from the profile, the service's
 * getters, the signal bus and the captured log. The boosters record arrives late, which lets a
 * test look at a reload halfway through. The service is handed its user service on construction,
 * so a test that swaps the player also builds a new service.
 */
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "game/Services/LevelStars/LevelService.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "tests/game/Services/ProgressionFakes.h"

namespace QuorvexGames::Ramfold::Services::LevelStars {
namespace {

using namespace ProgressionFakes;
using Signals::MainMenuBlockSignal;

class LevelServiceTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The block index is static and would carry over from one test to the next, so it is
        // zeroed here and again in TearDown.
        MainMenuBlockSignal::SetBlockIndex(0);
        _bus->DeclareSignal<MainMenuBlockSignal>();
        _bus->Subscribe<MainMenuBlockSignal>([this](const MainMenuBlockSignal& s) { blockStates.push_back(s.IsBlocked()); });
        _configs->Provide<Configs::ILevelProgressionConfig>([this](int level) -> std::shared_ptr<Configs::ILevelProgressionConfig> {
            // The lookup happens on each request, so a test can still change bars after SetUp. A
            // level without an entry gives null, which stands for a missing record.
            const auto it = bars.find(level);
            if (it == bars.end()) return nullptr;
            return std::make_shared<LevelProgression>(level, it->second);
        });
        _configs->Provide<Configs::ILevelUpRewardsConfig>(
            [](int level) { return std::make_shared<LevelUpRewards>(level); });
        // The slot cap of booster 0 equals the level asked for, so reading the cap tells which
        // level's record the service holds.
        _configs->Provide<Configs::IBoostersConfig>(
            [](int level) { return std::make_shared<BoostersConfig>(std::map<int, int>{{0, level}}); });
        // Shorter than the 200 that Start and Gain advance, so both helpers see a reload through,
        // while a test that calls GainStars directly can stop in the middle of one.
        _configs->DelayOf<Configs::IBoostersConfig>(100);
    }
    void TearDown() override { MainMenuBlockSignal::SetBlockIndex(0); }

    void Start() {
        auto start = service->InitializeAsync();
        _loop.AdvanceTime(200);
        ASSERT_TRUE(start.IsCompletedSuccessfully());
        // Start-up blocks and unblocks the menu itself; dropping those states leaves only what the
        // test causes afterwards.
        blockStates.clear();
    }
    // Advancing past the delayed record means that a reload set off by one gain is over before the
    // next gain begins.
    void Gain(int stars) {
        auto gain = service->GainStars(stars);
        _loop.AdvanceTime(200);
        ASSERT_TRUE(gain.IsCompletedSuccessfully());
    }
    std::shared_ptr<User::Data::IUserProfile> Profile() { return _users->Profile(); }

    Engine::Loop::FrameLoop _loop{true};
    Engine::Loop::ScopedCurrentLoop _current{_loop};
    Engine::Log::Capture _log;
    std::shared_ptr<Engine::DI::SignalBus> _bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<ConfigService> _configs = std::make_shared<ConfigService>();
    std::shared_ptr<UserService> _users = UserService::NewPlayer();
    std::shared_ptr<LiveOpsService> _liveOps = std::make_shared<LiveOpsService>();
    // Built before SetUp declares the signal and registers the record providers, so these are
    // available only from InitializeAsync on.
    std::shared_ptr<LevelService> service = std::make_shared<LevelService>(_configs, _users, _bus, _liveOps);
    std::map<int, int> bars{{1, 5}, {2, 5}, {3, 10}};
    std::vector<bool> blockStates;
};

TEST_F(LevelServiceTest, GainStarsRaisesAtMostOneLevelPerCall) {
    struct Case {
        const char* name;
        std::vector<int> gains;
        // levelStars is the star total at which the current bar begins, not the number of stars
        // collected within it.
        int level, totalStars, levelStars, levelUps;
    };
    // Level 1's bar ends at 5 and level 2's at 10. A gain of 12 gives level 2 with level stars 5,
    // and the surplus stays in the total; one more star makes 13, which is past 10, so level 3
    // follows. With gains of 2 the bar is crossed at a total of 6, yet level stars become 5, the
    // end of the bar.
    const Case cases[] = {
        {"one star short of the bar", {4}, 1, 4, 0, 0},
        {"exactly the bar's end", {5}, 2, 5, 5, 1},
        {"two bars at once gain one level", {12}, 2, 12, 5, 1},
        {"the surplus reaches the next bar with any gain", {12, 1}, 3, 13, 10, 2},
        {"several small gains", {2, 2, 2, 2}, 2, 8, 5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The player is replaced first, because the service built on the next line takes this
        // pointer.
        _users = UserService::NewPlayer();
        service = std::make_shared<LevelService>(_configs, _users, _bus, _liveOps);
        Start();
        int levelUps = 0;
        auto sub = service->LevelUp().Subscribe([&] { ++levelUps; });
        for (int gain : c.gains) Gain(gain);
        EXPECT_EQ(Profile()->Level(), c.level);
        EXPECT_EQ(Profile()->TotalStars()->GetAmount(), c.totalStars);
        EXPECT_EQ(Profile()->LevelStars()->GetAmount(), c.levelStars);
        EXPECT_EQ(levelUps, c.levelUps);
        EXPECT_EQ(service->GetCurrentLevelId(), c.level);
    }
}

TEST_F(LevelServiceTest, LevelUpReportsOldAndNewLevelAndLoadsTheNewLevelsRecords) {
    Start();
    EXPECT_EQ(service->GetPreviousLevelUpRewardsConfig(), nullptr);
    ASSERT_NE(service->GetBoostersConfig(), nullptr);
    EXPECT_EQ(service->GetBoostersConfig()->GetSlotCapByBoosterId(0), 1);
    // Cleared so that the two events checked at the end come from the gain alone.
    _liveOps->events.clear();

    int updates = 0;
    auto updated = service->ConfigurationsUpdated().Subscribe([&] { ++updates; });
    std::shared_ptr<Configs::ILevelUpRewardsConfig> previousSeenByListener;
    auto levelUp = service->LevelUp().Subscribe([&] { previousSeenByListener = service->GetPreviousLevelUpRewardsConfig(); });

    // 6 stars pass the bar's end at 5. The loop stands still until the later AdvanceTime, so the
    // checks up to there see the state before the delayed boosters record arrives: still level 1's
    // cap, no update raised, and the menu blocked.
    auto gain = service->GainStars(6);
    // The call ends once the previous level's rewards are read; the reload goes on without it.
    ASSERT_TRUE(gain.IsCompletedSuccessfully());
    // By the time the call returns, no listener has seen the completed level's rewards, although
    // the getter already has them.
    EXPECT_EQ(previousSeenByListener, nullptr);
    ASSERT_NE(service->GetPreviousLevelUpRewardsConfig(), nullptr);
    EXPECT_EQ(std::static_pointer_cast<LevelUpRewards>(service->GetPreviousLevelUpRewardsConfig())->Level, 1);
    EXPECT_EQ(updates, 0);
    EXPECT_EQ(service->GetBoostersConfig()->GetSlotCapByBoosterId(0), 1);
    EXPECT_TRUE((MainMenuBlockSignal::BlockIndex() > 0));

    _loop.AdvanceTime(200);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(service->GetBoostersConfig()->GetSlotCapByBoosterId(0), 2);
    EXPECT_EQ(blockStates, (std::vector<bool>{true, false}));

    ASSERT_EQ(_liveOps->events.size(), 2U);
    EXPECT_EQ(_liveOps->events[0].name, "progress");
    // The progress event carries the level held before the gain, 1, with all 6 stars; level_up
    // then carries the level reached, 2.
    EXPECT_EQ(_liveOps->events[0].parameters,
              (LiveOps::EventParameters{{"stars_gained", 6}, {"level", 1}}));
    EXPECT_EQ(_liveOps->events[1].name, "level_up");
    EXPECT_EQ(_liveOps->events[1].parameters,
              (LiveOps::EventParameters{{"level", 2}, {"success", true}, {"place", "level_service"}}));
    // Pins the type of the parameter as well as its value.
    EXPECT_TRUE(_liveOps->events[1].parameters.at("success").is_boolean());
}

TEST_F(LevelServiceTest, StarsProgressOfTheCurrentBar) {
    struct Case {
        int totalStars;
        // Stars into the bar, then the bar's length: a total of 8 gives 8 - 5 = 3 out of 5. Past
        // the end the pair changes, and a total of 12 gives 10 for both numbers.
        std::pair<int, int> progress;
    };
    // Level 2's bar runs from 5 to 10 total stars.
    const Case cases[] = {{5, {0, 5}}, {8, {3, 5}}, {10, {5, 5}}, {12, {10, 10}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.totalStars);
        _users = UserService::NewPlayer();
        Profile()->SetLevel(2);
        // Level 2 begins where level 1's bar ends, at 5. The profile is filled directly, without
        // going through GainStars.
        Profile()->LevelStars()->SetAmount(5);
        Profile()->TotalStars()->SetAmount(c.totalStars);
        service = std::make_shared<LevelService>(_configs, _users, _bus, _liveOps);
        Start();
        EXPECT_EQ(service->GetCurrentStarsProgress(), c.progress);
    }
}

TEST_F(LevelServiceTest, StarsProgressWritesItsTwoLogLines) {
    DebugManager::EnableLogs = true;
    Start();
    Gain(2);
    // Leaves only the lines written by the GetCurrentStarsProgress call below.
    _log.Clear();
    service->GetCurrentStarsProgress();
    DebugManager::EnableLogs = false;
    EXPECT_TRUE(_log.Contains("level: 1 start stars:0 end stars:5"));
    EXPECT_TRUE(_log.Contains("current stars in level:2 required stars:5"));
}

TEST_F(LevelServiceTest, AnUnreadableRecordIsLoggedAndTheOthersStillLoad) {
    _configs->Provide<Configs::IBoardConfig>([](int) -> std::shared_ptr<Configs::IBoardConfig> {
        throw std::runtime_error("board record unreadable");
    });
    // Start is not used because it clears blockStates, and the states of start-up itself are
    // needed here: the block has to be lifted even though a record threw.
    auto start = service->InitializeAsync();
    _loop.AdvanceTime(200);
    ASSERT_TRUE(start.IsCompletedSuccessfully());
    EXPECT_FALSE((MainMenuBlockSignal::BlockIndex() > 0));
    EXPECT_EQ(blockStates, (std::vector<bool>{true, false}));
    EXPECT_EQ(service->GetBoardConfig(), nullptr);
    EXPECT_NE(service->GetBoostersConfig(), nullptr);
    EXPECT_TRUE(_log.Contains("The board record for level 1 could not be loaded: board record unreadable"));
}

// Whatever record of a level-up cannot be loaded, the level-up itself stands as saved and the
// service shows the saved level; a missing bar only holds back the next level.
TEST_F(LevelServiceTest, ALevelUpWhoseRecordsFailKeepsLevelAndStarsAsSaved) {
    struct Case {
        const char* name;
        std::function<void(ConfigService&)> breakRecords;
        int levelAfterMoreStars;
    };
    // The tag only carries the record type into the generic lambda. The returned function replaces
    // that type's provider with one that throws for the failing level and gives null for the
    // others.
    const auto failing = [](auto tag, int failingLevel) {
        using T = typename decltype(tag)::type;
        return [failingLevel](ConfigService& configs) {
            configs.Provide<T>([failingLevel](int level) -> std::shared_ptr<T> {
                if (level == failingLevel) throw std::runtime_error("record unreadable");
                return nullptr;
            });
        };
    };
    // A null function selects the branch in the loop that swaps the bar provider. The board case
    // comes last because SetUp registers no board provider, so a case placed after it would still
    // run with the failing one.
    const Case cases[] = {
        {"the new level's bar", nullptr, 2},
        {"the completed level's rewards", failing(std::type_identity<Configs::ILevelUpRewardsConfig>{}, 1), 3},
        {"the new level's board", failing(std::type_identity<Configs::IBoardConfig>{}, 2), 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Registers the normal bar and rewards providers again, undoing what the previous case
        // replaced. It also subscribes once more, so blockStates would hold repeated entries in
        // this test.
        SetUp();
        _users = UserService::NewPlayer();
        service = std::make_shared<LevelService>(_configs, _users, _bus, _liveOps);
        Start();
        // Applied after Start, so that level 1's start-up is unaffected and the failure hits the
        // level-up.
        if (c.breakRecords) {
            c.breakRecords(*_configs);
        } else {
            _configs->Provide<Configs::ILevelProgressionConfig>(
                [](int level) -> std::shared_ptr<Configs::ILevelProgressionConfig> {
                    if (level == 2) throw std::runtime_error("record unreadable");
                    return std::make_shared<LevelProgression>(level, 5);
                });
        }
        _log.Clear();
        Gain(6);
        EXPECT_TRUE(_log.Contains("record unreadable"));
        EXPECT_FALSE((MainMenuBlockSignal::BlockIndex() > 0));
        EXPECT_EQ(Profile()->Level(), 2);
        EXPECT_EQ(Profile()->LevelStars()->GetAmount(), 5);
        EXPECT_EQ(Profile()->TotalStars()->GetAmount(), 6);
        EXPECT_EQ(service->GetCurrentLevelId(), 2);

        // The total becomes 26. Where level 2's bar is readable it ends at 10, so the level rises
        // by one, to 3; without that bar the level stays at 2 and the stars still count.
        Gain(20);
        EXPECT_EQ(Profile()->Level(), c.levelAfterMoreStars);
        EXPECT_EQ(Profile()->TotalStars()->GetAmount(), 26);
        EXPECT_EQ(service->GetCurrentLevelId(), c.levelAfterMoreStars);
    }
}

TEST_F(LevelServiceTest, ASavedLevelBelowOneGoesOnAtLevelOne) {
    for (const int saved : {0, -3}) {
        SCOPED_TRACE(saved);
        _users = UserService::NewPlayer();
        Profile()->SetLevel(saved);
        service = std::make_shared<LevelService>(_configs, _users, _bus, _liveOps);
        _configs->requests.clear();
        Start();
        EXPECT_EQ(Profile()->Level(), 1);
        // The bar is requested exactly once, for the corrected level; the saved value is never
        // used for a lookup.
        EXPECT_EQ(_configs->LevelsAskedFor<Configs::ILevelProgressionConfig>(), std::vector<int>{1});
        EXPECT_TRUE(_log.Contains("The saved level " + std::to_string(saved) + " is below 1"));
    }
}

TEST_F(LevelServiceTest, NegativeStarsAreRefused) {
    Start();
    Gain(3);
    // A refused gain still completes normally, as Gain asserts, and takes nothing from the 3 stars
    // already held.
    Gain(-10);
    EXPECT_EQ(Profile()->TotalStars()->GetAmount(), 3);
    EXPECT_EQ(Profile()->Level(), 1);
    EXPECT_TRUE(_log.Contains("GainStars of -10 refused"));
}

TEST_F(LevelServiceTest, MissingProgressionRecordIsLoggedAndKeepsTheStars) {
    // From here on the provider returns null for each level. The 7 stars would pass level 1's
    // usual end at 5, but with no bar to compare against the level stays.
    bars.clear();
    Start();
    EXPECT_TRUE(_log.Contains("No level progression record for level 1"));
    Gain(7);
    EXPECT_EQ(Profile()->Level(), 1);
    EXPECT_EQ(Profile()->TotalStars()->GetAmount(), 7);
    EXPECT_EQ(service->GetCurrentStarsProgress(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(service->GetCurrentLevelId(), 1);
    EXPECT_FALSE(_log.Errors().empty());
}

TEST_F(LevelServiceTest, WithoutAUserRecordTheServiceStaysEmptyAndSafe) {
    _users->data = nullptr;
    Start();
    Gain(3);
    EXPECT_EQ(service->GetCurrentStarsProgress(), (std::pair<int, int>{0, 0}));
    EXPECT_EQ(service->GetBoardConfig(), nullptr);
    EXPECT_TRUE(_liveOps->events.empty());
    // Counts errors from Start and Gain together; both calls still complete successfully.
    EXPECT_GE(_log.Errors().size(), 2U);
}

TEST_F(LevelServiceTest, FullRefreshRaisesConfigurationsUpdatedTwice) {
    Start();
    int updates = 0;
    // Subscribed after Start, so updates raised during start-up are not counted.
    auto updated = service->ConfigurationsUpdated().Subscribe([&] { ++updates; });
    auto refresh = service->RefreshFullConfigurations();
    // The layout alone arrives first; the nine-record reload waits for its boosters record.
    EXPECT_EQ(updates, 1);
    EXPECT_FALSE(refresh.IsCompleted());
    _loop.AdvanceTime(200);
    EXPECT_TRUE(refresh.IsCompletedSuccessfully());
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(_configs->refreshes, 1);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::LevelStars
