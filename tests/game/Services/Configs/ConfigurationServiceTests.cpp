/*
 * Runs ConfigurationService against local JSON files in a temporary folder and an in-memory
 * live-ops fake, and checks which source answers a request and what gets logged. The fixture
 * writes the files, loads the live records and starts the service, so a test body begins with both
 * sources ready. A test then changes one source (clears the records, overwrites a file, loads a
 * broken record, swaps the download) and asks again through Get, which steps the frame loop until
 * the task ends. The fake's records, the log capture and the static block index of
 * MainMenuBlockSignal are shared state, so the order of loading, clearing and asking matters.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Settings/ContentDirectory.h"
#include "engine/Tasks/TaskCompletionSource.h"
#include "game/GamePlay/Data/Grid2D.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "game/Signals/MainMenuBlockSignal.h"
#include "tests/engine/Assets/AssetsTestContent.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

using namespace QuorvexGames::Ramfold::Services::Configs;
using QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::InvalidOperationException;
using QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::LocalConfigRow;
using QuorvexGames::Ramfold::Signals::MainMenuBlockSignal;
using AnalyticsSource = QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData::AnalyticsSourceEnum;
using Engine::Tasks::Task;

namespace {

// Stand-ins for the shipped settings assets and their configuration classes.
struct SheepSettingsAsset {
    int MinutesForSheep = 0;
};
// The JSON library finds this overload by argument-dependent lookup, so it must stay in the
// namespace of the asset type. at() throws when the member is absent, which is how the file with
// "Minutes" instead of "MinutesForSheep" becomes a failed load.
void from_json(const nlohmann::json& j, SheepSettingsAsset& a) { j.at("MinutesForSheep").get_to(a.MinutesForSheep); }

class LocalSheep : public ISheepConfig {
public:
    // Copies the number out, so the config does not keep the loaded asset alive.
    void SetData(const std::shared_ptr<const SheepSettingsAsset>& data) { _minutes = data->MinutesForSheep; }
    int MinutesForSheep() const override { return _minutes; }
    // The remaining amounts are constants, because the tests read nothing but the minutes from
    // this class.
    int CoinsForSheep() const override { return 0; }
    int SheepAmountForAds() const override { return 0; }
    int MaxAdsPerDay() const override { return 0; }
    int TimerSheepAmount() const override { return 1; }

private:
    int _minutes = 0;
};

struct AnalyticsAsset {
    std::vector<AnalyticsSource> Sources;
};
// Each configured name goes through ParseEnum, so a name without a member throws and fails the
// whole asset instead of dropping one entry.
void from_json(const nlohmann::json& j, AnalyticsAsset& a) {
    for (const auto& name : j.at("AnalyticServicesList")) {
        a.Sources.push_back(QuorvexGames::Ramfold::CoreUtilities::EnumUtils::ParseEnum<AnalyticsSource>(name.get<std::string>()));
    }
}

class LocalAnalytics : public IAnalyticsConfig {
public:
    // Copies the list. AnalyticServicesList then returns a reference into this object, which is
    // valid only while the config itself lives.
    void SetData(const std::shared_ptr<const AnalyticsAsset>& data) { _sources = data->Sources; }
    const std::vector<AnalyticsSource>& AnalyticServicesList() const override { return _sources; }

private:
    std::vector<AnalyticsSource> _sources;
};


// Empty tag that carries a list of interfaces as a function argument, so a call can deduce the
// pack; no object of a listed type is created.
template <class... T>
struct Types {};

// GoogleTest builds a fresh fixture for each test, so files, records and service never leak from
// one test into the next. Static state does survive and has to be reset by hand.
class ConfigurationServiceTest : public ::testing::Test {
protected:
    // The member initialisers have built the asset system before this body writes the catalogue.
    // The catalogue names no assets and one search folder, so a key such as "SheepSettings" is
    // found as config/local/SheepSettings.json.
    ConfigurationServiceTest() {
        content.Write("assets/catalogue.json", R"({ "assets": {}, "searchFolders": ["config/local"] })");
        content.Write("config/local/SheepSettings.json", R"({ "MinutesForSheep": 9 })");
        content.Write("config/local/AnalyticsSettings.json", R"({ "AnalyticServicesList": ["Firebase", "AppsFlyer"] })");
        bus->DeclareSignal<MainMenuBlockSignal>();
        // The index is static and outlives the fixture. The time-limit test leaves it at 2, which
        // would shift the counts expected by a later test in the same process.
        MainMenuBlockSignal::SetBlockIndex(0);
        // These records come from the real content directory, not the temporary one, so
        // expectations such as 240 coins depend on the content files.
        liveOps->LoadContent(Engine::Settings::ContentDirectory() / "config" / "live");
        Start({LocalConfigRow::Of<LocalAnalytics, AnalyticsAsset, IAnalyticsConfig>("AnalyticsSettings"),
               LocalConfigRow::Of<LocalSheep, SheepSettingsAsset, ISheepConfig>("SheepSettings")});
    }

    // Replaces the service with one built on the given rows. ASSERT_TRUE returns from the
    // enclosing void function, so it cannot stand directly in the constructor, and a failure here
    // ends Start alone, not the test.
    void Start(std::vector<LocalConfigRow> rows) {
        service = std::make_shared<ConfigurationService>(loader, liveOps, bus, std::move(rows));
        auto init = service->InitializeAsync();
        // Checked without stepping the loop, so start-up has to finish without waiting for a
        // frame.
        ASSERT_TRUE(init.IsCompletedSuccessfully());
    }

    // Steps at most five frames of 1/60 s, about 83 ms of loop time, which stays far below the
    // 5000 ms refresh limit. The task comes back even if it is still pending, so callers check
    // IsCompleted before they take the result.
    template <typename T>
    Task<T> Run(Task<T> task) {
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        return task;
    }

    // Deduces the interfaces from the tag and folds over the comma operator, which calls the
    // overload below once per interface, in list order.
    template <class... T>
    void ExpectServed(Types<T...>, int level) {
        (ExpectServed<T>(level), ...);
    }
    template <class T>
    void ExpectServed(int level) {
        // All interfaces share this line, so the type name and level in the message are what
        // identify a failure.
        EXPECT_NE(Get<T>(level), nullptr) << typeid(T).name() << " level " << level;
    }

    // Returns null both for a failed task and for a service that answers null. The failed task
    // also reports an error here, so a test that expects null still tells the two apart.
    template <class T>
    std::shared_ptr<T> Get(int level) {
        auto task = Run(service->GetConfig<T>(level));
        EXPECT_TRUE(task.IsCompletedSuccessfully()) << typeid(T).name() << " level " << level;
        return task.IsCompletedSuccessfully() ? task.Result() : nullptr;
    }

    // Declaration order matters from here on: `current` refers to the loop, the asset system needs
    // the content root, and the loader needs the asset system. Destruction runs in reverse, so the
    // service goes before what it was built from.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    AssetsTesting::TempContent content;
    std::shared_ptr<Engine::Assets::AssetSystem> assets = std::make_shared<Engine::Assets::AssetSystem>(content.Root());
    std::shared_ptr<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader> loader =
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(assets);
    std::shared_ptr<ConfigTesting::FakeLiveOpsService> liveOps = std::make_shared<ConfigTesting::FakeLiveOpsService>();
    std::shared_ptr<Engine::DI::SignalBus> bus = std::make_shared<Engine::DI::SignalBus>();
    std::shared_ptr<ConfigurationService> service;
    // Built before the constructor body runs, so lines logged during start-up are captured as
    // well.
    Engine::Log::Capture log;
};

using LiveInterfaces =
    Types<IAppFeatureConfig, IBattleFieldLayoutConfig, IBoardConfig, IBoostersConfig, IBotConfig, IBotEvaluationConfig,
          IEasyBotInitialPhaseConfig, IEndGameScreenConfig, IGameConfig, ILevelProgressionConfig, ILevelUpRewardsConfig,
          ILobbyHeaderConfig, ILocalPushNotificationConfig, INewPlayerConfig, ISheepConfig, IShopContent,
          IShopHeaderConfig, ITutorialConfig, IWinRewardsConfig, IWinStarsConfig>;

}  // namespace

// Asks for each live interface at 25 levels and then demands an empty error log, so a request that
// was answered but complained about its record fails here too.
TEST_F(ConfigurationServiceTest, ServesEveryLiveInterfaceForLevels1To25FromTheRecords) {
    for (int level = 1; level <= 25; ++level) ExpectServed(LiveInterfaces{}, level);
    // GoogleTest evaluates the streamed text only when the check fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    // The fake picks sheep records by position and clamps to the list, so levels 20 and 25 give
    // the same record when the list has at most 20 entries.
    EXPECT_EQ(Get<ISheepConfig>(25)->MinutesForSheep(), Get<ISheepConfig>(20)->MinutesForSheep());
    EXPECT_EQ(Get<IWinRewardsConfig>(25)->CoinsAmount(), 240);
    // The fake puts playerLevel in place of a level below 1. Changing it therefore selects another
    // game config although the request still says 1.
    liveOps->playerLevel = 20;
    EXPECT_EQ(Get<IGameConfig>(1)->MoveTimeLeft(), 15);  // the player's level, whatever is asked
}

// With the records gone, each live interface must still be served. Sheep is the one live interface
// with a local row in this fixture, so it answers from its file and the others from built-in
// values.
TEST_F(ConfigurationServiceTest, WithoutBackEndRecordsAnswersFromLocalSettingsOrSafeValues) {
    liveOps->Clear();
    for (int level = 1; level <= 25; ++level) ExpectServed(LiveInterfaces{}, level);

    // The 9 comes from the SheepSettings file written by the fixture; the built-in value would be
    // 4.
    EXPECT_EQ(Get<ISheepConfig>(3)->MinutesForSheep(), 9);
    EXPECT_TRUE(log.Contains("[ConfigurationService] : no \"SheepConfig\" record for level 3; answered from the local settings."));
    // The board message names level 0 although level 3 was requested, while the sheep message
    // names the requested level.
    EXPECT_EQ(Get<IBoardConfig>(3)->SheepAmount(), 6);
    EXPECT_TRUE(log.Contains("[ConfigurationService] : no \"BoardConfig\" record for level 0; safe values used."));
    EXPECT_EQ(Get<IBattleFieldLayoutConfig>(3)->Layout().Rows(), 6);
    EXPECT_TRUE(log.Contains("no \"BattleFieldLayout\" records; safe values used."));
    // No local new-player settings in this fixture: the safe values, which equal the shipped ones.
    EXPECT_EQ(Get<INewPlayerConfig>(1)->Coins(), 500);
    EXPECT_TRUE(log.Contains("[ConfigurationService] : no \"NewPlayerData\" record for level 0; safe values used."));
}

// Both sources fail in turn: the records are cleared and the file lacks the member that from_json
// demands. The request must still succeed with the built-in 4 minutes.
TEST_F(ConfigurationServiceTest, ABrokenLocalFallbackLeavesTheSafeValues) {
    liveOps->Clear();
    // The file changes after start-up, so the expected failure shows that the settings are read on
    // request and not during InitializeAsync.
    content.Write("config/local/SheepSettings.json", R"({ "Minutes": 9 })");
    EXPECT_EQ(Get<ISheepConfig>(1)->MinutesForSheep(), 4);
    EXPECT_TRUE(log.Contains("the local settings failed (Failed to load config with key SheepSettings.); safe values used."));
}

TEST_F(ConfigurationServiceTest, LocalInterfacesComeFromTheirSettingsAsset) {
    const auto analytics = Get<IAnalyticsConfig>(0);
    EXPECT_EQ(analytics->AnalyticServicesList(), (std::vector<AnalyticsSource>{AnalyticsSource::Firebase, AnalyticsSource::AppsFlyer}));
    // Two requests give two objects. The first is still held here, so the addresses cannot match
    // through reuse of freed memory.
    EXPECT_NE(Get<IAnalyticsConfig>(0), analytics);
    EXPECT_NE(Get<IBoardConfig>(1), Get<IBoardConfig>(1));
    // Live first: the local sheep settings are not used while records exist.
    EXPECT_EQ(Get<ISheepConfig>(1)->MinutesForSheep(), 4);
    // Nobody knows it.
    EXPECT_EQ(Get<ITileSpritesConfig>(0), nullptr);
}

TEST_F(ConfigurationServiceTest, AMissingOrMisshapenSettingsAssetFailsTheRequest) {
    // Valid JSON without "AnalyticServicesList", so at() throws in from_json. A purely local
    // interface has no built-in values to fall back on, and the request fails.
    content.Write("config/local/AnalyticsSettings.json", R"({ "Sources": [] })");
    auto misshapen = Run(service->GetConfig<IAnalyticsConfig>(0));
    // Result is meaningful only on a finished task, hence the fatal check first.
    ASSERT_TRUE(misshapen.IsCompleted());
    EXPECT_THROW(misshapen.Result(), InvalidOperationException);

    // A second service whose row names a key with no file behind it. The failure comes from
    // finding the asset, not from its content, so the test accepts any std::exception.
    Start({LocalConfigRow::Of<LocalAnalytics, AnalyticsAsset, IAnalyticsConfig>("NoSuchSettings")});
    auto missing = Run(service->GetConfig<IAnalyticsConfig>(0));
    ASSERT_TRUE(missing.IsCompleted());
    EXPECT_THROW(missing.Result(), std::exception);
}

// A record an adapter cannot read never fails the request: it is skipped or
// stands on safe values, with one error line that names the record, the
// level (or the place of a record of a list key) and the member.
TEST_F(ConfigurationServiceTest, AnUnreadableLiveRecordIsSkippedWithOneErrorLine) {
    // `records` replace the shipped ones of the same key, `request` fetches the config and checks
    // what is left of it, and each text in `named` must occur in the single error line.
    struct Case {
        const char* name;
        const char* records;
        std::function<void()> request;
        std::vector<std::string> named;
    };
    // Returns a closure with its own copies of the expected values, since it runs later, in the
    // loop, when these parameters are gone. A failed ASSERT_NE leaves just that closure.
    const auto levelUp = [this](UnlockContentType gift, std::size_t rewards) {
        return [this, gift, rewards]() {
            const auto config = Get<ILevelUpRewardsConfig>(1);
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->UnlockContentType(), gift);
            EXPECT_EQ(config->Rewards().size(), rewards);
        };
    };
    // Checks how many strength and move pairs survived and the first weight of the easy regular
    // pair. at() throws if that pair itself was dropped.
    const auto botTiming = [this](std::size_t pairs, int firstWeight) {
        return [this, pairs, firstWeight]() {
            const auto config = Get<IBotEvaluationConfig>(1);
            ASSERT_NE(config, nullptr);
            EXPECT_EQ(config->BotEvaluations().size(), pairs);
            EXPECT_EQ(config->BotEvaluations().at({Complexity::Easy, MoveType::regular})[0].Weight, firstWeight);
        };
    };
    // A broken member costs as little as possible. For example gift kind "Nothing" becomes Other
    // while the 5 coins stay, giving one reward, and for two rows with the same key the first one
    // counts, so weights 5 and 9 leave one pair with weight 5.
    const std::vector<Case> cases{
        {"unknown gift kind",
         R"([{"$type":"SimpleLevelUpRewardsConfig","BarNumber":1,"Type":"Nothing","Id":"Coins","Amount":5}])",
         levelUp(UnlockContentType::Other, 1), {"\"SimpleLevelUpRewardsConfig\" record for level 1", "Type"}},
        {"missing gift kind", R"([{"$type":"SimpleLevelUpRewardsConfig","BarNumber":1,"Id":"Coins","Amount":5}])",
         levelUp(UnlockContentType::Other, 1), {"\"SimpleLevelUpRewardsConfig\" record for level 1", "Type"}},
        {"unknown reward name",
         R"([{"$type":"SimpleLevelUpRewardsConfig","BarNumber":1,"Type":"GiftCoins","Id":"Gems","Id2":"Coins"}])",
         levelUp(UnlockContentType::GiftCoins, 1), {"\"SimpleLevelUpRewardsConfig\" record for level 1", "Id:"}},
        {"layout without a tile",
         R"([{"$type":"BattleFieldLayout","level":1,"row1":0,"row2":-1},{"$type":"BattleFieldLayout","level":2,"row1":1}])",
         [this]() {
             const auto config = Get<IBattleFieldLayoutConfig>(1);
             ASSERT_NE(config, nullptr);
             // 0 and -1 are both cells without a tile, so level 1 has nothing to show and gets the
             // built-in field of 6 rows.
             EXPECT_EQ(config->Layout().Rows(), 6);
         },
         {"\"BattleFieldLayout\" record for level 1", "row1..row9"}},
        {"duplicate bot timing rows",
         R"([{"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular","weight1":5},
             {"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular","weight1":9}])",
         botTiming(1, 5), {"\"BotEvaluationConfig\" record 2", "difficultyId"}},
        {"unknown bot strength",
         R"([{"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular","weight1":5},
             {"$type":"BotEvaluationConfig","difficultyId":"Expert","moveType":"regular"}])",
         botTiming(1, 5), {"\"BotEvaluationConfig\" record 2", "difficultyId", "Expert"}},
        {"empty move kind",
         R"([{"$type":"BotEvaluationConfig","difficultyId":"Easy","moveType":"regular","weight1":5},
             {"$type":"BotEvaluationConfig","difficultyId":"Hard"}])",
         botTiming(1, 5), {"\"BotEvaluationConfig\" record 2", "moveType"}},
        {"duplicate bot level rows",
         R"([{"$type":"botLevel","BarNumber":1,"EasyBotLimit":0.4},{"$type":"botLevel","BarNumber":1,"EasyBotLimit":0.9}])",
         [this]() {
             const auto config = Get<IBotConfig>(1);
             ASSERT_NE(config, nullptr);
             // The first record for the level wins, 0.4 over 0.9, and the message points at record
             // 2 as the duplicate.
             EXPECT_FLOAT_EQ(config->EasyBotLimit(), 0.4F);
         },
         {"\"botLevel\" record for level 1 (record 2)", "BarNumber"}},
        {"duplicate easy bot ranges",
         R"([{"$type":"EasyBotInitialPhaseConfig","minRange":0,"maxRange":30,"misses2":1},
             {"$type":"EasyBotInitialPhaseConfig","minRange":0,"maxRange":30,"misses2":7}])",
         [this]() {
             const auto config = Get<IEasyBotInitialPhaseConfig>(1);
             ASSERT_NE(config, nullptr);
             ASSERT_EQ(config->MissWeights().size(), 1U);
             // The first weight of a range comes from misses2, so 1 shows that the first row was
             // kept and the 7 dropped.
             EXPECT_EQ(config->MissWeights().front().second.front(), 1);
         },
         {"\"EasyBotInitialPhaseConfig\" record 2", "minRange"}},
        {"unknown reminder kind",
         R"([{"$type":"local_push_notification_config","NotificationType":"dailyreward"}])",
         [this]() {
             const auto config = Get<ILocalPushNotificationConfig>(1);
             ASSERT_NE(config, nullptr);
             // Reminder kinds are matched with their exact letter case: "dailyreward" is not
             // DailyReward. The entry is left out, and nothing takes its place.
             EXPECT_TRUE(config->Notifications().empty());
         },
         {"\"local_push_notification_config\" record 1", "NotificationType"}},
        {"unknown colour",
         R"([{"$type":"EndGameButtonsColors","CollectColor":"blue","OkColor":"Blue","LoseAdSheepColor":"red","WinAdCoinColor":"red","WinAdSheepColor":"red"}])",
         [this]() {
             const auto config = Get<IEndGameScreenConfig>(1);
             ASSERT_NE(config, nullptr);
             // "Blue" is no colour name because of its capital, so this one button falls back to
             // orange while the correctly written "blue" of the other is kept.
             EXPECT_EQ(config->OkColor(), ButtonColor::orange);
             EXPECT_EQ(config->CollectColor(), ButtonColor::blue);
         },
         {"\"EndGameButtonsColors\" record for level 1", "OkColor"}},
        {"board without sheep",
         R"([{"$type":"BoardConfig","BarNumber":1,"FormationsAmount":2,"MaxSheepPerFormation":2,"MaxSingleSheep":1}])",
         [this]() {
             const auto config = Get<IBoardConfig>(1);
             ASSERT_NE(config, nullptr);
             // The absent amount becomes 1, the lowest accepted value, and the members that could
             // be read keep their record values.
             EXPECT_EQ(config->SheepAmount(), 1);
             EXPECT_EQ(config->FormationsAmount(), 2);
         },
         {"\"BoardConfig\" record for level 1", "SheepAmount"}},
        {"bar without stars", R"([{"$type":"BarProgression","BarNumber":1}])",
         [this]() {
             const auto config = Get<ILevelProgressionConfig>(1);
             ASSERT_NE(config, nullptr);
             EXPECT_EQ(config->BarStars(), 1);
         },
         {"\"BarProgression\" record for level 1", "BarStars"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Load replaces only the keys it is given, so the broken record of the previous case would
        // stay without this reload. It must come before the case's own records, or it would
        // overwrite them.
        liveOps->LoadContent(Engine::Settings::ContentDirectory() / "config" / "live");
        liveOps->Load(c.records);
        // Cleared after loading and right before the request, so the count below covers this
        // request alone.
        log.Clear();
        c.request();
        const auto errors = log.Errors();
        // Fatal, because front() below needs an entry. The conditional keeps back() from running
        // on an empty list.
        ASSERT_EQ(errors.size(), 1U) << (errors.empty() ? std::string("no error") : errors.back());
        for (const auto& part : c.named) EXPECT_NE(errors.front().find(part), std::string::npos) << errors.front();
    }
}

// Holds the download open by hand to look at the menu block in the middle of a refresh.
TEST_F(ConfigurationServiceTest, RefreshBlocksTheMenuUntilTheDownloadEnds) {
    Engine::Tasks::TaskCompletionSource<void> download;
    // The lambda refers to the local `download`, so it may be called only while this test body
    // runs.
    liveOps->download = [&download] { return download.GetTask(); };
    auto refresh = service->RefreshConfigurations();
    // The block is raised within the call itself, before any frame has run.
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 1);
    loop.AdvanceTime(1000);
    download.TrySetResult();
    // The frames let the code waiting on the download resume and lift the block.
    loop.AdvanceFrames(2);
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    // True means the download ended in time; a time-out gives false.
    EXPECT_TRUE(refresh.Result());
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
    EXPECT_EQ(liveOps->refreshCalls, 1);
    EXPECT_FALSE(log.Contains("timed out"));
}

TEST_F(ConfigurationServiceTest, ARefreshThatHitsItsTimeLimitSaysSo) {
    Engine::Tasks::TaskCompletionSource<void> download;
    liveOps->download = [&download] { return download.GetTask(); };
    // Starting at 2 proves that the block is a count: it goes 2, 3, 2, where a plain on/off switch
    // would end at 0 and release somebody else's block.
    MainMenuBlockSignal::SetBlockIndex(2);
    auto refresh = service->RefreshBattlefieldConfigurations();
    EXPECT_EQ(liveOps->battlefieldRefreshCalls, 1);
    // 4900 ms is just inside the 5000 ms limit; the 200 ms added below bring the total to 5100 and
    // end the wait.
    loop.AdvanceTime(4900);
    EXPECT_FALSE(refresh.IsCompleted());
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 3);
    loop.AdvanceTime(200);
    ASSERT_TRUE(refresh.IsCompletedSuccessfully());
    // A time-out is a normal result, false, and not an exception.
    EXPECT_FALSE(refresh.Result());
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 2);
    EXPECT_TRUE(log.Contains("[ConfigurationService] : RefreshBattlefieldConfigurations timed out after 5000 ms"));
    // A late failure reaches nobody.
    download.TrySetException(std::make_exception_ptr(std::runtime_error("late")));
    // Gives whatever still waits on the abandoned download a chance to run while the loop and
    // service exist, so an escaping exception would show up here.
    loop.AdvanceFrames(2);
}

TEST_F(ConfigurationServiceTest, AFailedDownloadUnblocksThenFails) {
    // The co_return after the throw makes the lambda a coroutine, so the exception is stored in
    // the returned task. Without it the call to `download` itself would throw.
    liveOps->download = []() -> Task<void> { throw std::runtime_error("offline"); co_return; };
    auto refresh = Run(service->RefreshConfigurations());
    ASSERT_TRUE(refresh.IsCompleted());
    EXPECT_THROW(refresh.Result(), std::runtime_error);
    // The block must be lifted on the failure path too, or the menu would stay blocked.
    EXPECT_EQ(MainMenuBlockSignal::BlockIndex(), 0);
}

TEST_F(ConfigurationServiceTest, StartsWithoutTheNetworkAndAnswersNothingBeforeStartUp) {
    EXPECT_FALSE(service->IsNeedCheckInternet());
    // Built without rows and never initialised. A request then succeeds with null and logs a line,
    // instead of throwing.
    ConfigurationService early(loader, liveOps, bus);
    auto request = Run(early.GetConfig<IBoardConfig>(1));
    ASSERT_TRUE(request.IsCompletedSuccessfully());
    EXPECT_EQ(request.Result(), nullptr);
    EXPECT_TRUE(log.Contains("before start-up"));
}
