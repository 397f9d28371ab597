/*
 * These tests read the asset files that ship with the game and compare them with fixed
 * expectations. Most go through ConfigFromShipped, which loads an asset and hands it to the config
 * class that serves it; the booster, bot name and sound tests query the loaded asset directly. The
 * fixture captures the log for the whole test and fails it in TearDown if any error was written.
 * The expected numbers repeat the content of the asset files, so editing such a value there means
 * editing it here too.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/AdvertisementConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/AnalyticConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/EndGameButtonsColorConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/HeaderViewConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/LevelConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/LocalPushNotificationConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/NewPlayerConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SettingsViewConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/SheepConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigData/TileSpritesConfigData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AnalyticsSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BoostersData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/EndGameButtonsColorSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LocalPushNotificationSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/Configs/Providers/LiveConfig/ConfigData/RecordHolders.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "tests/game/Services/Configs/FakeLiveOpsService.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {
namespace {

using namespace ScriptableData;
using namespace ConfigData;
namespace Views = Configs::ScriptableData;
using GamePlay::Data::TileDrawerType;

// Every shipped asset file must read without a logged error.
class ShippedLocalAssetsTest : public ::testing::Test {
protected:
    // Loads the asset by its type alone and hands it back even when it is null. The check is an
    // EXPECT because gtest's ASSERT macros return without a value and so do not compile in a
    // function that returns one.
    template <typename Asset>
    std::shared_ptr<const Asset> LoadShipped() {
        auto asset = LocalAssetJson::Load<Asset>();
        EXPECT_NE(asset, nullptr) << Asset::ASSET_KEY;
        return asset;
    }

    // Neither type can be deduced from an argument, so callers name both, config first and asset
    // second. The config is built without data and has to receive its asset through SetData before
    // any getter is asked.
    template <typename Config, typename Asset>
    std::shared_ptr<Config> ConfigFromShipped() {
        auto config = std::make_shared<Config>();
        config->SetData(LoadShipped<Asset>());
        return config;
    }

    // Runs after each test body, so errors logged by loading as well as by later lookups are
    // caught. The front() call is evaluated only when the expectation fails, which is exactly when
    // the list has an element.
    void TearDown() override {
        EXPECT_TRUE(_capture.Errors().empty()) << _capture.Errors().front();
    }

    // As a fixture member it exists before the test body starts and until TearDown has finished,
    // so no load can slip past it.
    Engine::Log::Capture _capture;
};

TEST_F(ShippedLocalAssetsTest, AdvertisementAndAnalyticsSettings) {
    const auto ads = ConfigFromShipped<AdvertisementConfigData, AdvertisementSettings>();
    EXPECT_EQ(ads->Platform().Type, AdvertisementPlatformEnum::AddMob);
    // Only the presence of the ids is checked, so they can be replaced in the asset without
    // touching this test.
    EXPECT_FALSE(ads->Platform().AndroidGameId.empty());
    EXPECT_FALSE(ads->Platform().AndroidUnitId.empty());

    const auto analytics = ConfigFromShipped<AnalyticConfigData, AnalyticsSettings>();
    // Comparing vectors fixes the order as well as the content: Firebase first, then AppsFlyer.
    EXPECT_EQ(analytics->AnalyticServicesList(),
              (std::vector<AnalyticsSourceEnum>{AnalyticsSourceEnum::Firebase, AnalyticsSourceEnum::AppsFlyer}));
}

TEST_F(ShippedLocalAssetsTest, HeaderStatesForBothPlaces) {
    const auto header = ConfigFromShipped<HeaderViewConfigData, HeaderViewSettings>();
    // The exact count rules out a duplicate or extra state that the two lookups below would not
    // reveal.
    ASSERT_EQ(header->States().size(), 2U);
    const auto menu = header->GetStateByViewType(Views::HeaderViewType::MainMenu);
    const auto shop = header->GetStateByViewType(Views::HeaderViewType::Shop);
    // Both lookups can come back empty, so they are checked before their sub-states are read.
    ASSERT_TRUE(menu && shop);
    // Each part is a pointer that may be absent. For the profile image, the stars and the settings
    // button, presence in the menu is all that is asked; the two buttons checked below are also
    // dereferenced.
    ASSERT_TRUE(menu->ShopBtnState() && menu->BackButtonState() && menu->ProfileImageState() &&
                menu->StarsObjectState() && menu->SettingsBtnState());
    ASSERT_TRUE(shop->ShopBtnState() && shop->BackButtonState());
    // The shop hides its own shop button and offers a way back; the menu the opposite.
    EXPECT_TRUE(menu->ShopBtnState()->IsActive());
    // A button that is shown must also react, so the visible one of each place is checked for
    // both.
    EXPECT_TRUE(menu->ShopBtnState()->IsInteractable());
    EXPECT_FALSE(menu->BackButtonState()->IsActive());
    EXPECT_FALSE(shop->ShopBtnState()->IsActive());
    EXPECT_TRUE(shop->BackButtonState()->IsActive());
    EXPECT_TRUE(shop->BackButtonState()->IsInteractable());
}

TEST_F(ShippedLocalAssetsTest, SettingsStatesForBothPlaces) {
    const auto settings = ConfigFromShipped<SettingsViewConfigData, SettingsViewSettings>();
    const auto menu = settings->GetStateByViewType(Views::SettingsViewType::MainMenu);
    const auto game = settings->GetStateByViewType(Views::SettingsViewType::Game);
    ASSERT_TRUE(menu && game);
    // All four parts must exist before they are dereferenced. For the copy-id part of the game
    // view existence is enough, as its visibility is not checked.
    ASSERT_TRUE(menu->LeaveGameState() && game->LeaveGameState() && menu->CopyIdState() && game->CopyIdState());
    EXPECT_FALSE(menu->LeaveGameState()->IsActive());
    EXPECT_TRUE(game->LeaveGameState()->IsActive());
    EXPECT_TRUE(menu->CopyIdState()->IsActive());
}

TEST_F(ShippedLocalAssetsTest, TileSpritesCoverEveryVisibleDrawer) {
    // The config has to stay in scope through the loop, as GetSprite hands out plain pointers that
    // this test does not own.
    const auto tiles = ConfigFromShipped<TileSpritesConfigData, TileSpritesSettings>();
    // Walks the enum by its integer values, so each number from Hidden to RockBlocked must have a
    // sprite. A drawer added outside that range is not covered until the bounds are moved.
    for (int drawer = static_cast<int>(TileDrawerType::Hidden); drawer <= static_cast<int>(TileDrawerType::RockBlocked);
         ++drawer) {
        const auto* sprite = tiles->GetSprite(static_cast<TileDrawerType>(drawer));
        // The drawer number is printed on failure and tells which entry the asset lacks.
        ASSERT_NE(sprite, nullptr) << drawer;
        ASSERT_NE(sprite->SourceTexture, nullptr) << drawer;
        // Searching backwards from position 0 can match only at the very start, so this is a
        // prefix test: the texture id must begin with art/tiles/.
        EXPECT_EQ(sprite->SourceTexture->Id.rfind("art/tiles/", 0), 0U) << sprite->SourceTexture->Id;
    }
    // The invisible drawer is the exception to the rule above: a null sprite is the expected
    // answer, not a gap in the table.
    EXPECT_EQ(tiles->GetSprite(TileDrawerType::Invisible), nullptr);
}

TEST_F(ShippedLocalAssetsTest, LevelTableIsInOrderWithPositiveValues) {
    const auto levels = ConfigFromShipped<LevelConfigData, LevelSettings>();
    const auto& list = levels->LevelSettingsList();
    // Fixes the table length, which also makes the access to the first level after the loop valid.
    ASSERT_EQ(list.size(), 20U);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& item = list[i];
        const auto& data = item.LevelData();
        // The level number must follow the position, index 0 holding level 1 and index 19 holding
        // level 20. That rules out gaps, duplicates and swapped rows at once.
        EXPECT_EQ(item.LevelNumber(), static_cast<int>(i) + 1);
        // The progress bar repeats the level number in a field of its own, so the two can drift
        // apart when a row is copied or moved.
        EXPECT_EQ(data.LevelUpProgressData().BarNumber(), item.LevelNumber());
        EXPECT_GT(data.LevelUpProgressData().BarStars(), 0);
        EXPECT_GT(data.LevelGameplayData().SheepPerMatch(), 0);
        EXPECT_GT(data.LevelGameplayRewardsData().CoinAmount(), 0);
        EXPECT_GT(data.SheepEnergyData().SheepTimerGetAmount(), 0);
        // An upper limit only: a level with no rewards passes too.
        EXPECT_LE(data.LevelUpRewardsData().Rewards().size(), 2U);
    }
    // Level 1 grants the booster of the tutorial's booster lesson.
    const auto& firstRewards = list[0].LevelData().LevelUpRewardsData();
    EXPECT_EQ(firstRewards.UnlockContentType(), UnlockContentType::GiftBooster);
    // Guards the indexing of the first reward below.
    ASSERT_EQ(firstRewards.Rewards().size(), 2U);
    EXPECT_EQ(firstRewards.Rewards()[0]->RewardType(), RewardTypeId::BoosterTrimmerStrike);
    EXPECT_EQ(firstRewards.Rewards()[0]->RewardAmount(), 3);
}

TEST_F(ShippedLocalAssetsTest, OfflineCopiesOfLiveValues) {
    const auto sheep = ConfigFromShipped<SheepConfigData, SheepConfigSettings>();
    EXPECT_EQ(sheep->MinutesForSheep(), 4);
    EXPECT_EQ(sheep->CoinsForSheep(), 25);
    EXPECT_EQ(sheep->SheepAmountForAds(), 3);
    EXPECT_EQ(sheep->MaxAdsPerDay(), 5);

    const auto player = ConfigFromShipped<NewPlayerConfigData, NewPlayerDataSettings>();
    EXPECT_EQ(player->Level(), 1);
    EXPECT_EQ(player->MaxFlockSize(), 15);
    EXPECT_EQ(player->SheepCount(), 15);
    EXPECT_EQ(player->Coins(), 500);
    // The shipped values must not bring an identity along; a new player starts without an id.
    EXPECT_TRUE(player->PlayerId().empty());

    // Without a live record the new player gets exactly the shipped values, whichever side answers.
    const auto fallback = std::make_shared<NewPlayer>();
    // The config is filled from a fake service that was given no records, so it has to fall back
    // on its own values.
    fallback->AcquireData(ConfigTesting::FakeLiveOpsService{}, 0);
    // Proves that the fallback path was really taken. Without it the comparison below could pass
    // on values that came from the service.
    EXPECT_FALSE(fallback->MissingData().empty());
    // Reads both objects through their common interface, in one fixed order, so a single
    // comparison covers the seven numbers. A new numeric getter has to be added here to be
    // compared.
    const auto values = [](const INewPlayerConfig& c) {
        return std::vector<long long>{c.Level(), c.MaxFlockSize(), c.SheepCount(), c.FirstBoosterAmount(),
                                      c.Stars(),  c.Coins(),        c.AdsLimit()};
    };
    EXPECT_EQ(values(*fallback), values(*player));

    const auto colors = ConfigFromShipped<EndGameButtonsColorConfigData, EndGameButtonsColorSettings>();
    EXPECT_EQ(colors->CollectColor(), ButtonColor::green);
    EXPECT_EQ(colors->OkColor(), ButtonColor::blue);
    EXPECT_EQ(colors->WinAdCoinColor(), ButtonColor::purple);

    const auto notifications = ConfigFromShipped<LocalPushNotificationConfigData, LocalPushNotificationSettings>();
    // Guards against extra or missing entries before the lookups by type and by id.
    ASSERT_EQ(notifications->Notifications().size(), 3U);
    const auto daily = notifications->GetNotificationConfigByType(NotificationType::DailyReward);
    ASSERT_NE(daily, nullptr);
    // Compares pointers, so the lookup by id 2 and the lookup by type must lead to the same entry
    // and not merely to equal ones.
    EXPECT_EQ(notifications->GetNotificationConfigById(2), daily);
    EXPECT_EQ(daily->CooldownInHours(), 20);
    EXPECT_EQ(daily->NotificationDelayHours(), 24);
}

TEST_F(ShippedLocalAssetsTest, BoosterCatalogueHasTheThreeBoosters) {
    const auto boosters = LoadShipped<BoostersData>();
    ASSERT_EQ(boosters->Booster().size(), 3U);
    // Ties each id to its name and usage type. The ids are spelled out instead of being taken from
    // the position, so the check does not depend on the order of the entries in the asset.
    const struct {
        int id;
        BoosterName name;
        BoosterUsageType usage;
    } expected[] = {{0, BoosterName::TrimmerStrike, BoosterUsageType::TwoInRow},
                    {1, BoosterName::BladeRunner, BoosterUsageType::QuadSquare},
                    {2, BoosterName::MowMentum, BoosterUsageType::VerticalLine}};
    for (const auto& booster : expected) {
        // The pointer refers to an entry inside the loaded asset, which boosters keeps alive for
        // the whole loop.
        const auto* info = boosters->GetBoosterByID(booster.id);
        ASSERT_NE(info, nullptr) << booster.id;
        EXPECT_EQ(info->Name, booster.name);
        EXPECT_EQ(info->BoosterUsageType, booster.usage);
        // Pointer equality again: looking up by name must reach the very entry found by id.
        EXPECT_EQ(boosters->GetBoosterByName(booster.name), info);
        ASSERT_NE(info->Logo.SourceTexture, nullptr);
        EXPECT_FALSE(info->Title.empty());
        EXPECT_FALSE(info->LevelupBoosterAnimation.empty());
    }
    // This getter answers with text, so the spelling of the name is part of what is checked.
    EXPECT_EQ(boosters->GetBoosterNameByID(1), "BladeRunner");
}

TEST_F(ShippedLocalAssetsTest, BotNamesAndSoundCatalogue) {
    const auto names = LoadShipped<BotNameData>();
    // A lower bound, so names can be added to the asset freely.
    EXPECT_GE(names->Names().size(), 10U);
    EXPECT_FALSE(names->GetRandomName().empty());

    const auto sounds = LoadShipped<SoundsLocalDatabase>();
    EXPECT_EQ(sounds->GetUISoundsByID("button_tap"), "sounds/button_tap.wav");
    // The effect lookup gives an optional, which has to be checked before its path is read.
    const auto baa = sounds->GetSFXSoundByID("sheep_baa");
    ASSERT_TRUE(baa.has_value());
    // Only the start of the path is fixed, so any clip beginning with sounds/sheep_baa_ is
    // accepted, whichever one the lookup returns.
    EXPECT_EQ(baa->rfind("sounds/sheep_baa_", 0), 0U);
    const auto* theme = sounds->GetBackgroundSoundByID("menu_theme");
    // An unknown id would give null here, so the entry is checked before its clip is read.
    ASSERT_NE(theme, nullptr);
    EXPECT_EQ(theme->AudioClip, "sounds/menu_theme.wav");
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
