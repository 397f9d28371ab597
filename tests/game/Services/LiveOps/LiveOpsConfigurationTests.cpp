/*
 * Checks how configurations served by the back end reach the game's lookups, and when the
 * configuration version and its analytics event move. A test puts records into the embedded back
 * end, asks the service to refresh, then reads them back by level, by key or as a whole list.
 * Serving alone changes nothing the service returns; only a finished refresh does. The fixture's
 * back end already serves a first set of rewards and stars, so after a start the version is 1 and
 * later counts build on that.
 */
#include <gtest/gtest.h>

#include <variant>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBattleFieldLayout.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigBoard.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinRewards.h"
#include "game/Services/Configs/Providers/LiveConfig/Records/LiveConfigWinStars.h"
#include "tests/game/Services/LiveOps/LiveOpsServiceFixture.h"

using namespace LiveOpsServiceTesting;
using Engine::Sdk::LiveOps::ConfigurationSetting;
using Engine::Sdk::LiveOps::Operation::GET_RELATED_ACCOUNTS;
using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::LiveConfigBattleFieldLayout;
using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::LiveConfigBoard;
using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::LiveConfigWinRewards;
using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::LiveConfigWinStars;
using nlohmann::json;

namespace {
// Adds to the fixture the two halves of a configuration change, Serve and Refresh, and short ways
// to read the result.
class LiveOpsConfigurationTest : public LiveOpsServiceFixture {
protected:
    // Replaces what the back end offers under this key. The assertion leaves only this helper on
    // failure, so a refused setting marks the test failed but does not stop it.
    void Serve(const std::string& key, std::uint16_t version, const std::string& name, json records) {
        std::string error;
        ASSERT_TRUE(sdk->Backend().SetConfiguration(ConfigurationSetting{key, version, name, std::move(records)}, error))
            << error;
    }
    // Bars are numbered from 1 in the order given: Rewards({10, 20}) yields bar 1 with 10 coins
    // and bar 2 with 20.
    static json Rewards(std::initializer_list<int> coins) {
        json list = json::array();
        int bar = 1;
        for (int c : coins) list.push_back({{"$type", "WinRewardsConfig"}, {"BarNumber", bar++}, {"CoinsAmount", c}});
        return list;
    }
    // Waits for the end of the refresh only, not for success, so tests judge it by what the
    // service then returns.
    void Refresh() {
        auto task = service->RefreshConfigurations();
        ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    }
    // -1 stands for no record, which keeps it apart from a record that grants 0 coins.
    int Coins(int level) {
        const auto record = service->GetConfiguration<LiveConfigWinRewards>(level);
        return record ? record->CoinsAmount : -1;
    }
    // Name and value pairs of the newest event, in the order they were reported; empty when none
    // was logged. Each value must be a string, otherwise std::get throws.
    static std::vector<std::pair<std::string, std::string>> LastConfigurationsEvent() {
        const auto events = Analytics("user_configurations");
        std::vector<std::pair<std::string, std::string>> parameters;
        if (events.empty()) return parameters;
        for (const auto& p : events.back().Parameters) parameters.emplace_back(p.Name, std::get<std::string>(p.Val));
        return parameters;
    }
};
}  // namespace

TEST_F(LiveOpsConfigurationTest, VersionRisesOnlyWhenAConfigurationNameChanges) {
    Launch();
    StartUp();
    EXPECT_EQ(service->GetConfigVersion(), 1);
    using Names = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(LastConfigurationsEvent(), (Names{{"WinRewardsConfig", "rewards_a"}, {"winstarspercentsge", "stars_a"}}));
    // Held across the refresh below to show that new records take the place of old objects instead
    // of being written into them.
    const auto kept = service->GetConfiguration<LiveConfigWinRewards>(1);

    // Same names: records replaced, nothing counted or reported.
    Serve("WinRewardsConfig", 1, "rewards_a", Rewards({5, 6}));
    Refresh();
    EXPECT_EQ(service->GetConfigVersion(), 1);
    // Still the single event from the start-up.
    EXPECT_EQ(Analytics("user_configurations").size(), 1U);
    EXPECT_EQ(Coins(1), 5);
    EXPECT_EQ(kept->CoinsAmount, 0);  // a record handed out earlier keeps its values

    // A new name with no records counts, and keeps the earlier records.
    Serve("WinRewardsConfig", 1, "rewards_b", json::array());
    Refresh();
    // The version follows the name, not the content: an empty list under a new name counts, while
    // new coins under the old name did not.
    EXPECT_EQ(service->GetConfigVersion(), 2);
    EXPECT_EQ(LastConfigurationsEvent(), (Names{{"WinRewardsConfig", "rewards_b"}, {"winstarspercentsge", "stars_a"}}));
    EXPECT_EQ(Coins(1), 5);

    // A setting without a name is skipped; the others still apply.
    Serve("WinRewardsConfig", 1, "", Rewards({9}));
    // Served together with the nameless rewards, so one refresh carries a broken setting and a
    // good one.
    Serve("winstarspercentsge", 1, "stars_b", json::array({{{"$type", "winstarspercentsge"}, {"BarNumber", 1}}}));
    Engine::Log::Capture capture;
    Refresh();
    EXPECT_TRUE(capture.Contains("Config is broken, config name = WinRewardsConfig"));
    EXPECT_EQ(Coins(1), 5);
    // Goes from 2 to 3 for stars_b alone; the skipped rewards add nothing, and the event goes on
    // naming rewards_b.
    EXPECT_EQ(service->GetConfigVersion(), 3);
    EXPECT_EQ(LastConfigurationsEvent(), (Names{{"WinRewardsConfig", "rewards_b"}, {"winstarspercentsge", "stars_b"}}));
}

TEST_F(LiveOpsConfigurationTest, LookupsByLevel) {
    Launch();
    StartUp();
    Serve("WinRewardsConfig", 1, "rewards_c", Rewards({10, 20, 30}));
    Refresh();
    // The same progression object is changed for each case, so the lookup has to read the player's
    // level at the time of the call.
    const auto progression = service->GetPlayer()->GetProgression();
    struct Case {
        int level;
        std::int64_t backendLevel;
        int coins;
    };
    // Requested level, back-end level, expected coins. For {0, 2, 20} the request is below 1, so
    // level 2 of the player is used and picks the second record. In {3, 1, 30} the request is
    // valid and the player's level plays no part.
    const Case cases[] = {
        {1, 1, 10}, {2, 1, 20}, {3, 1, 30}, {10, 1, 30},  // beyond the table: the last record
        {0, 2, 20}, {-1, 3, 30},                          // below 1: the player's back-end level
        {0, 0, 10}, {0, -4, 10},                          // a broken back-end level: the first
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", back-end level " + std::to_string(c.backendLevel));
        progression->SetLevel(c.backendLevel);
        EXPECT_EQ(Coins(c.level), c.coins);
    }

    // By key, and nothing for a class without records or an unknown key.
    const auto byKey = std::dynamic_pointer_cast<const LiveConfigWinRewards>(service->GetConfiguration("WinRewardsConfig", 2));
    ASSERT_NE(byKey, nullptr);
    EXPECT_EQ(byKey->CoinsAmount, 20);
    EXPECT_EQ(service->GetConfiguration<LiveConfigBoard>(1), nullptr);
    // The typed collection answers with an empty optional, the one by key with a null pointer.
    EXPECT_FALSE(service->GetConfigurationCollection<LiveConfigBoard>().has_value());
    EXPECT_EQ(service->GetConfiguration("NoSuchKey", 1), nullptr);
    EXPECT_EQ(service->GetConfigurationCollection("NoSuchKey"), nullptr);
}

TEST_F(LiveOpsConfigurationTest, CollectionsAreCopiesInDownloadOrder) {
    Launch();
    StartUp();
    Serve("WinRewardsConfig", 1, "rewards_a", Rewards({1, 2, 3}));
    Refresh();
    auto first = service->GetConfigurationCollection<LiveConfigWinRewards>();
    ASSERT_TRUE(first.has_value());
    ASSERT_EQ(first->size(), 3U);
    EXPECT_EQ((*first)[2]->CoinsAmount, 3);
    // Empties the caller's own vector; the service must still hold all three records.
    first->clear();
    EXPECT_EQ(service->GetConfigurationCollection<LiveConfigWinRewards>()->size(), 3U);

    // The list by key comes as a pointer, so a refresh that reused the same list would show
    // through it.
    const auto erased = service->GetConfigurationCollection("WinRewardsConfig");
    ASSERT_NE(erased, nullptr);
    Serve("WinRewardsConfig", 1, "rewards_a", Rewards({7}));
    Refresh();
    EXPECT_EQ(erased->size(), 3U);  // a list handed out is never changed by a later download
    EXPECT_EQ(service->GetConfigurationCollection<LiveConfigWinRewards>()->size(), 1U);
}

TEST_F(LiveOpsConfigurationTest, BeforeAnyPlayerStateALevelBelowOneIsTheFirstRecord) {
    Launch();
    // With the account lookup failing, the login cannot get as far as a player state, so there is
    // no back-end level to fall back on.
    sdk->FailAlways(GET_RELATED_ACCOUNTS);
    Engine::Log::Capture quiet;
    auto start = service->InitializeAsync();
    loop.AdvanceTime(1000);
    ASSERT_EQ(service->GetPlayer(), nullptr);
    Serve("WinRewardsConfig", 1, "rewards_a", Rewards({10, 20}));
    Refresh();
    EXPECT_EQ(Coins(0), 10);
    // The start is still retrying at this point; disposing ends it before the test's locals go.
    service->Dispose();
}

TEST_F(LiveOpsConfigurationTest, BattlefieldRefreshTouchesOnlyTheLayoutAndRetriesEmptyAnswers) {
    Launch();
    StartUp();
    Serve("WinRewardsConfig", 1, "rewards_new", Rewards({99}));

    // Nothing served for the layout yet: asked again after growing pauses.
    auto task = service->RefreshBattlefieldConfigurations();
    // Two seconds leave room for several empty answers, and the task must neither finish nor fail
    // on them.
    loop.AdvanceTime(2000);
    EXPECT_FALSE(task.IsCompleted());
    // Served under the version the record class asks for, so that the next attempt finds it.
    Serve("BattleFieldLayout", LiveConfigBattleFieldLayout::VERSION, "layout_a",
          json::array({{{"$type", "BattleFieldLayout"}, {"level", 1}, {"row3", 1}}}));
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));

    EXPECT_EQ(service->GetConfigurationCollection<LiveConfigBattleFieldLayout>()->size(), 1U);
    // The layout's name is new to the service, which takes the version from 1 to 2.
    EXPECT_EQ(service->GetConfigVersion(), 2);
    // 0 is the amount in the fixture's first rewards. A full refresh would have brought 99.
    EXPECT_EQ(Coins(1), 0);  // the rewards were not downloaded
    using Names = std::vector<std::pair<std::string, std::string>>;
    EXPECT_EQ(LastConfigurationsEvent(),
              (Names{{"WinRewardsConfig", "rewards_a"}, {"winstarspercentsge", "stars_a"}, {"BattleFieldLayout", "layout_a"}}));
}

TEST_F(LiveOpsConfigurationTest, ARefreshStoppedByDisposalEndsCancelledNotDone) {
    Launch();
    StartUp();
    const int version = service->GetConfigVersion();
    auto task = service->RefreshBattlefieldConfigurations();  // no layout is served: it keeps asking
    // Gives the refresh time to get its first empty answers, so the disposal meets it between
    // attempts.
    loop.AdvanceTime(1000);
    Engine::Log::Capture capture;
    service->Dispose();
    // The loop is stepped on after the disposal, as the cancelled refresh may need frames to end.
    ASSERT_TRUE(RunUntil([&] { return task.IsCompleted(); }));
    EXPECT_TRUE(task.IsCanceled());
    // A stopped refresh must not count as a change of configuration.
    EXPECT_EQ(service->GetConfigVersion(), version);
    EXPECT_TRUE(capture.Errors().empty());
}

TEST_F(LiveOpsConfigurationTest, TheShippedContentServesEveryRegisteredRecord) {
    const auto content = Engine::Sdk::LiveOps::ContentDir();
    // Launch is not used here because it serves the fixture's small test setup; the same objects
    // are built by hand from the shipped content folder and its secrets.
    device = std::make_shared<DeviceDataService>(root / "device");
    device->Initialize();
    sdk = Engine::Sdk::LiveOps::EmbeddedLiveOpsSdk::FromContent(DataDir(), [this] { return internet->Available; });
    service = std::make_shared<LiveOpsService>(device, internet, sdk, Engine::Sdk::LiveOps::LoadGameSecrets(content));
    StartUp();
    using QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig::FeatureConfigurationData;
    // Walks the registered records, so a newly registered one without shipped content fails here
    // under its own key.
    for (const auto& config : FeatureConfigurationData::Configs()) {
        SCOPED_TRACE(std::string(config.Key));
        const auto list = service->GetConfigurationCollection(config.Key);
        ASSERT_NE(list, nullptr);
        EXPECT_FALSE(list->empty());
        // Records must be built as the class registered for the key, not merely be present.
        EXPECT_EQ((*list)[0]->TypeKey(), config.Key);
    }
    EXPECT_EQ(service->GetConfigVersion(), 1);
}
