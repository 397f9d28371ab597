/*
 * Loads the shipped live records into a fake live-ops service and asks the real configuration
 * service for typed configs, so a gap or contradiction in the content fails here. The fixture owns
 * the frame loop that carries pending requests and a log capture, which the tests other than the
 * placement one expect to hold no errors at the end. Tests that walk the levels set the player
 * level on the shared fake before they ask for a config. The placement test goes on to feed the
 * configs to the real shuffle and counts the sheep it puts down.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Assets/AssetSystem.h"
#include "engine/DI/SignalBus.h"
#include "engine/Log/Log.h"
#include "engine/Loop/FrameLoop.h"
#include "engine/Settings/ContentDirectory.h"
#include "game/GamePlay/Data/Grid2D.h"
#include "game/Services/AssetLoader/AssetLoader.h"
#include "game/Services/Configs/ConfigurationService.h"
#include "game/Services/Configs/Interfaces/IAdvertisementConfig.h"
#include "game/Services/Configs/Interfaces/IAnalyticsConfig.h"
#include "game/Services/Configs/Interfaces/IHeaderViewConfig.h"
#include "game/Services/Configs/Interfaces/ILevelConfig.h"
#include "game/Services/Configs/Interfaces/ISettingsViewConfig.h"
#include "game/Services/Configs/Interfaces/ITileSpritesConfig.h"
#include "game/Services/Shuffle/Shuffle.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

using namespace QuorvexGames::Ramfold::Services::Configs;

namespace {

// The shipped tuning content, served the way the game reads it.
class TuningContentTest : public ::testing::Test {
protected:
    // The records must be in the fake before the service initializes. No frame is stepped here, so
    // the initialization has to be complete when the call returns.
    TuningContentTest() {
        liveOps->LoadContent(Engine::Settings::ContentDirectory() / "config" / "live");
        auto init = service->InitializeAsync();
        EXPECT_TRUE(init.IsCompletedSuccessfully());
    }

    // Asks for one config and steps the loop for at most five frames until it is ready; a request
    // that completes at once steps none. A config that cannot be built is recorded as a failure
    // and comes back null, which does not end the test by itself.
    template <class T>
    std::shared_ptr<T> Get(int level) {
        auto task = service->GetConfig<T>(level);
        for (int i = 0; i < 5 && !task.IsCompleted(); ++i) loop.Step(1.0 / 60.0);
        if (!task.IsCompletedSuccessfully()) {
            ADD_FAILURE() << typeid(T).name() << " for level " << level << " could not be built";
            return nullptr;
        }
        EXPECT_NE(task.Result(), nullptr);
        return task.Result();
    }

    // Members are destroyed in reverse order, so the loop outlives the service and everything else
    // that may still refer to it.
    Engine::Loop::FrameLoop loop{true};
    Engine::Loop::ScopedCurrentLoop current{loop};
    std::shared_ptr<ConfigTesting::FakeLiveOpsService> liveOps = std::make_shared<ConfigTesting::FakeLiveOpsService>();
    // The service shares the fixture's fake, so a level a test sets on it is the one the service
    // sees.
    std::shared_ptr<ConfigurationService> service = std::make_shared<ConfigurationService>(
        std::make_shared<QuorvexGames::Ramfold::Services::AssetLoader::AssetLoader>(
            std::make_shared<Engine::Assets::AssetSystem>(Engine::Settings::ContentDirectory())),
        liveOps, std::make_shared<Engine::DI::SignalBus>());
    // Declared last, yet made before the constructor's body runs: errors from loading the content
    // and from the initialization are captured too.
    Engine::Log::Capture log;
};

// Levels 1 to 20 and then 25, 21 in all. The list is built on the first call and kept, so the
// reference stays valid.
const std::vector<int>& Levels() {
    static const std::vector<int> levels = [] {
        std::vector<int> list;
        for (int level = 1; level <= 20; ++level) list.push_back(level);
        list.push_back(25);
        return list;
    }();
    return levels;
}

}  // namespace

TEST_F(TuningContentTest, EveryLevelIsCompleteAndItsFieldHoldsItsSheep) {
    for (const int level : Levels()) {
        SCOPED_TRACE("level " + std::to_string(level));
        // Set before the first request of the round, so that the live records are read as this
        // level's player.
        liveOps->playerLevel = level;
        const auto board = Get<IBoardConfig>(level);
        const auto layout = Get<IBattleFieldLayoutConfig>(level);
        ASSERT_TRUE(board && layout);
        // Counts the cells whose layout value is 1. With 48 of them the check below allows at most
        // 12 sheep.
        int grass = 0;
        for (int x = 0; x < layout->Layout().Rows(); ++x) {
            for (int y = 0; y < layout->Layout().Columns(); ++y) grass += layout->Layout()(x, y) == 1 ? 1 : 0;
        }
        // Formations keep a free ring and never touch: sheep stay within a quarter of the grass.
        EXPECT_LE(board->SheepAmount() * 4, grass);
        EXPECT_LE(board->MaxSheepPerFormation(), layout->Layout().Rows());
        // Together with the next check this brackets the sheep: at least one for each formation
        // and no more than the formations can hold. Four formations of up to 3 allow 4 to 12
        // sheep.
        EXPECT_LE(board->FormationsAmount(), board->SheepAmount());
        EXPECT_LE(board->SheepAmount(), board->FormationsAmount() * board->MaxSheepPerFormation());

        EXPECT_GT(Get<IGameConfig>(level)->MoveTimeLeft(), 0);
        EXPECT_GT(Get<ILevelProgressionConfig>(level)->BarStars(), 0);
        EXPECT_GT(Get<IWinRewardsConfig>(level)->CoinsAmount(), 0);
        const auto stars = Get<IWinStarsConfig>(level);
        // Strictly less: equal limits would leave no range between the first star and the second.
        // The bot limits below may be equal.
        EXPECT_LT(stars->FirstStarLimit(), stars->SecondStarLimit());
        EXPECT_GT(Get<ISheepConfig>(level)->MinutesForSheep(), 0);
        EXPECT_LE(Get<IBotConfig>(level)->EasyBotLimit(), Get<IBotConfig>(level)->MediumBotLimit());
        const auto boosters = Get<IBoostersConfig>(level);
        for (int id = 0; id < 3; ++id) EXPECT_GT(boosters->GetSlotCapByBoosterId(id), 0) << "booster " << id;
        const auto levelUp = Get<ILevelUpRewardsConfig>(level);
        for (const auto& reward : levelUp->Rewards()) EXPECT_GT(reward->RewardAmount(), 0);
    }
    // The message is only evaluated when the check fails, so front() is never called on an empty
    // list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(TuningContentTest, EveryShopItemResolves) {
    const auto shop = Get<IShopContent>(1);
    ASSERT_TRUE(shop);
    const auto records = liveOps->GetConfigurationCollection("ShopContentConfigV2");
    ASSERT_TRUE(records);
    // A set, so two items with the same id count once; the size check at the end relies on that.
    std::set<int> offered;
    for (const auto& section : shop->ShopSections()) {
        EXPECT_FALSE(section->ShopItems().empty()) << section->Name();
        for (const auto& item : section->ShopItems()) {
            offered.insert(item->Id());
            EXPECT_EQ(item->SectionId(), section->Id());
            EXPECT_FALSE(item->Rewards().empty()) << item->ItemName();
            EXPECT_NE(item->Price().Type(), PriceType::None) << item->ItemName();
            if (item->Price().Type() == PriceType::Dollar) {
                // rfind with position 0 can only match at the start, which makes this a prefix
                // check. Items with another price type carry a bare dash instead of a product id.
                EXPECT_EQ(item->ProductId().rfind("com.quorvexgames.ramfold.", 0), 0U) << item->ItemName();
            } else {
                EXPECT_EQ(item->ProductId(), "-") << item->ItemName();
            }
            // Only zero is refused here; a negative value passes.
            EXPECT_NE(item->Availability(), 0) << item->ItemName();
            EXPECT_NE(item->AvailabilityPerDay(), 0) << item->ItemName();
        }
    }
    // Catches a record that was dropped and an id used twice: ten records with one id repeated
    // would give nine offered ids.
    EXPECT_EQ(offered.size(), records->size());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

TEST_F(TuningContentTest, TutorialStepsAndFeatureSwitchesArePresent) {
    const auto tutorial = Get<ITutorialConfig>(0);
    ASSERT_TRUE(tutorial);
    // Steps 0 to 14 must all exist. The seeded player of the scripted runs is put at step 15, one
    // past the last of these.
    for (int step = 0; step <= 14; ++step) EXPECT_NE(tutorial->GetTutorialStepById(step), nullptr) << step;
    EXPECT_TRUE(Get<IAppFeatureConfig>(0)->IsTutorialActive());
    const auto rules = Get<ILocalPushNotificationConfig>(0);
    // One rule for each record, so a record that was skipped while reading shows up as a smaller
    // count.
    EXPECT_EQ(rules->Notifications().size(), liveOps->GetConfigurationCollection("local_push_notification_config")->size());
    EXPECT_EQ(Get<IBotEvaluationConfig>(0)->BotEvaluations().size(), 6U);
    EXPECT_FALSE(Get<IEasyBotInitialPhaseConfig>(0)->MissWeights().empty());
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}

// The placement really fits every level's sheep on its field, without falling back.
TEST_F(TuningContentTest, EveryLevelPlacesAllItsSheep) {
    using QuorvexGames::Ramfold::GamePlay::Data::Is;
    using QuorvexGames::Ramfold::GamePlay::Data::TileSheepType;
    for (const int level : Levels()) {
        SCOPED_TRACE("level " + std::to_string(level));
        liveOps->playerLevel = level;
        const auto board = Get<IBoardConfig>(level);
        const auto layout = Get<IBattleFieldLayoutConfig>(level);
        ASSERT_TRUE(board && layout);
        // Twenty fixed seeds on each of the 21 levels make 420 placements. The seeds do not change
        // between runs, so a failure can be repeated from the level and seed it prints.
        for (std::uint64_t seed = 1; seed <= 20; ++seed) {
            QuorvexGames::Ramfold::Services::Shuffle::Shuffle shuffle(board, layout, seed);
            const auto field = shuffle.DoShuffle("user");
            ASSERT_NE(field, nullptr);
            int sheep = 0;
            const auto& grid = field->GameplayGrid();
            for (int x = 0; x < grid.Rows(); ++x) {
                // Each cell adds at most one, whichever of the sheep tile types it holds.
                for (int y = 0; y < grid.Columns(); ++y) sheep += Is<TileSheepType>(grid(x, y).TileType) ? 1 : 0;
            }
            EXPECT_EQ(sheep, board->SheepAmount()) << "seed " << seed;
        }
    }
}

// The interfaces only the shipped settings answer come from the local assets.
TEST_F(TuningContentTest, LocalOnlySettingsAreServedFromTheShippedAssets) {
    // The results are dropped because Get itself fails the test when a config is missing or null.
    Get<IAdvertisementConfig>(1);
    Get<IAnalyticsConfig>(1);
    Get<IHeaderViewConfig>(1);
    Get<ISettingsViewConfig>(1);
    Get<ITileSpritesConfig>(1);
    Get<ILevelConfig>(1);
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();
}
