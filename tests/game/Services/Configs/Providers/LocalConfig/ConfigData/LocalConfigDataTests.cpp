/*
 * Feeds short JSON texts through LocalAssetJson::FromText, hands the resulting settings assets to
 * config data objects through SetData, and checks what their getters then answer. The first test
 * gives ten config types no asset or one of a foreign class; the later tests take one config type
 * each and look at list ownership, lookups by type or id, misses and fixed values. Tests that
 * check logged errors open a log capture before the lookups, since the messages are read back from
 * it. Config objects are built inside each test, so the tests share nothing but one JSON constant.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/EndGameButtonsColorSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LocalPushNotificationSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {
namespace {

using namespace ScriptableData;
using namespace ConfigData;
namespace Views = Configs::ScriptableData;

// Asset has to be named at the call, because it cannot be deduced from a plain text argument.
template <typename Asset>
std::shared_ptr<const Asset> AssetFrom(const char* text) {
    return LocalAssetJson::FromText<Asset>(text);
}

// Holds a single entry with two element states, and its ProfileImageState lists IsActive alone.
// The tests rely on those gaps to see absent states and unlisted fields, and on the entry count of
// 1, so adding to this text changes their results.
const char* const HEADER_MAIN_MENU_ONLY = R"({"States":[{"ViewType":"MainMenu","State":{
    "ProfileImageState":{"IsActive":true},"BackButtonState":{"IsActive":true,"IsInteractable":true}}}]})";

TEST(LocalConfigDataTest, SetDataWithNoneOrAnotherAssetClassChangesNothing) {
    // An asset of the wrong class for every configuration, and no asset at all.
    const std::shared_ptr<const SettingsAsset> analytics = AssetFrom<AnalyticsSettings>(R"({"AnalyticServicesList":["Firebase"]})");
    const std::shared_ptr<const SettingsAsset> header = AssetFrom<HeaderViewSettings>(HEADER_MAIN_MENU_ONLY);
    // Three rounds: no asset, the analytics asset, the header asset. The pointers have the base
    // type SettingsAsset, so SetData can tell the classes apart only at run time.
    for (const auto& data : {std::shared_ptr<const SettingsAsset>{}, analytics, header}) {
        // Both flags are false in the round without an asset, so every config must then stay
        // empty. In the other rounds exactly one config gets an asset of its own class and must
        // show 1 entry, which proves that the assets did load and that the zeros elsewhere come
        // from the class mismatch.
        const bool isHeader = data == header;
        const bool isAnalytics = data == analytics;

        HeaderViewConfigData headerConfig;
        headerConfig.SetData(data);
        EXPECT_EQ(headerConfig.States().size(), isHeader ? 1U : 0U);

        AnalyticConfigData analyticsConfig;
        analyticsConfig.SetData(data);
        EXPECT_EQ(analyticsConfig.AnalyticServicesList().size(), isAnalytics ? 1U : 0U);

        AdvertisementConfigData ads;
        ads.SetData(data);
        EXPECT_EQ(ads.Platform(), AdvertisementPlatformEntry{});

        // No getter is checked for this config; the step only requires that SetData returns
        // normally for all three inputs.
        SettingsViewConfigData settingsConfig;
        settingsConfig.SetData(data);
        LevelConfigData levels;
        levels.SetData(data);
        EXPECT_TRUE(levels.LevelSettingsList().empty());
        TileSpritesConfigData tiles;
        tiles.SetData(data);
        EXPECT_TRUE(tiles.TileSpritesData().empty());
        SheepConfigData sheep;
        sheep.SetData(data);
        EXPECT_EQ(sheep.MinutesForSheep(), 0);
        NewPlayerConfigData player;
        player.SetData(data);
        EXPECT_EQ(player.Coins(), 0);
        EndGameButtonsColorConfigData colors;
        colors.SetData(data);
        // Orange is what a config answers before it has taken any colour asset.
        EXPECT_EQ(colors.OkColor(), ButtonColor::orange);
        LocalPushNotificationConfigData notifications;
        notifications.SetData(data);
        EXPECT_TRUE(notifications.Notifications().empty());
    }
}

TEST(LocalConfigDataTest, ListsAreTheAssetsOwnAndOutliveTheCaller) {
    HeaderViewConfigData config;
    // Declared outside the block so that the list's address can still be compared after the
    // caller's own pointer to the asset is gone.
    const std::vector<Views::ObjectStates>* assetList = nullptr;
    {
        const auto asset = AssetFrom<HeaderViewSettings>(HEADER_MAIN_MENU_ONLY);
        assetList = &asset->States();
        // The local asset pointer ends with this block. From then on the list stays alive only if
        // the config holds shared ownership of the asset.
        config.SetData(asset);
    }
    // Equal addresses mean that States returns a reference to the asset's own vector; a config
    // that copied the list would fail here even with equal contents.
    EXPECT_EQ(&config.States(), assetList);
    ASSERT_EQ(config.States().size(), 1U);
    EXPECT_TRUE(config.GetStateByViewType(Views::HeaderViewType::MainMenu)->BackButtonState()->IsInteractable());
}

TEST(LocalConfigDataTest, HeaderLookupWithoutEntryLogsAndAnswersFreshEmptyState) {
    // Must exist before the lookups, as the test needs both the silence of the hit and the message
    // of the miss.
    Engine::Log::Capture capture;
    HeaderViewConfigData config;
    config.SetData(AssetFrom<HeaderViewSettings>(HEADER_MAIN_MENU_ONLY));

    const auto menu = config.GetStateByViewType(Views::HeaderViewType::MainMenu);
    ASSERT_NE(menu, nullptr);
    // A hit hands out the very object stored in the entry, so callers share it with the asset.
    EXPECT_EQ(menu, config.States()[0].State());
    // Element states the asset leaves out stay none; those it gives keep unlisted fields at their created values.
    EXPECT_EQ(menu->ShopBtnState(), nullptr);
    // IsObjectsActive does not appear in the JSON, so true here is the value the field was created
    // with.
    EXPECT_TRUE(menu->ProfileImageState()->IsObjectsActive());
    EXPECT_TRUE(capture.Errors().empty());

    // A miss still gives a non-null state, so callers may dereference the answer without a check
    // and find each element state null.
    const auto shop = config.GetStateByViewType(Views::HeaderViewType::Shop);
    ASSERT_NE(shop, nullptr);
    // The first answer is still held during the second call, so its address cannot be reused and
    // different pointers prove different objects. This call is a second miss, which is why the
    // check below reads the first error and does not expect a total of 1.
    EXPECT_NE(shop, config.GetStateByViewType(Views::HeaderViewType::Shop));  // a new one every time
    EXPECT_FALSE(shop->ProfileImageState() || shop->StarsObjectState() || shop->ShopBtnState() ||
                 shop->SettingsBtnState() || shop->BackButtonState());
    ASSERT_FALSE(capture.Errors().empty());
    // The whole text is compared, including the two leading spaces and the trailing one, so any
    // rewording of the message must be matched here.
    EXPECT_EQ(capture.Errors()[0], "  There is no state for headerViewType = Shop. Please Check configs ");
}

TEST(LocalConfigDataTest, SettingsLookupWithoutEntryLogsTheTypeAndAnswersFreshEmptyState) {
    Engine::Log::Capture capture;
    SettingsViewConfigData config;
    config.SetData(AssetFrom<SettingsViewSettings>(R"({"States":[{"ViewType":"Game","State":{"LeaveGameState":{"IsActive":true}}}]})"));

    EXPECT_TRUE(config.GetStateByViewType(Views::SettingsViewType::Game)->LeaveGameState()->IsActive());
    const auto menu = config.GetStateByViewType(Views::SettingsViewType::MainMenu);
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->PrivacyPolicyState() || menu->TermsOfUseState() || menu->LeaveGameState() ||
                 menu->ContactUsState() || menu->CopyIdState());
    // The hit on Game logs nothing and the miss on MainMenu logs once, which gives exactly 1.
    ASSERT_EQ(capture.Errors().size(), 1U);
    // Only the part naming the type is searched for; the rest of the wording is left free.
    EXPECT_NE(capture.Errors()[0].find("settingsViewType = MainMenu"), std::string::npos);

    // No asset at all is the same miss.
    SettingsViewConfigData empty;
    // SetData was never called on this object, so the lookup has to cope with having no list to
    // search. It runs after the error count was checked and cannot disturb it.
    EXPECT_NE(empty.GetStateByViewType(Views::SettingsViewType::Game), nullptr);
}

TEST(LocalConfigDataTest, TileSpriteLookupTakesFirstEntryOfTheDrawer) {
    TileSpritesConfigData config;
    // Entry order matters: both Miss entries match, and only the path tells which one was
    // returned.
    config.SetData(AssetFrom<TileSpritesSettings>(R"({"TileSpritesData":[
        {"Drawer":"Miss","Sprite":"art/tiles/first.svg"},
        {"Drawer":"Miss","Sprite":"art/tiles/second.svg"},
        {"Drawer":"Fence","Sprite":""}]})"));
    const auto* miss = config.GetSprite(GamePlay::Data::TileDrawerType::Miss);
    // Both pointers are tested before the Id is read, and ASSERT ends the test instead of letting
    // it dereference null.
    ASSERT_TRUE(miss && miss->SourceTexture);
    EXPECT_EQ(miss->SourceTexture->Id, "art/tiles/first.svg");
    // An entry with an empty path is found, with no picture in it.
    const auto* fence = config.GetSprite(GamePlay::Data::TileDrawerType::Fence);
    ASSERT_NE(fence, nullptr);
    EXPECT_EQ(fence->SourceTexture, nullptr);
    // Null means that no entry exists, which differs from the Fence case, where the entry exists
    // and only its texture is null.
    EXPECT_EQ(config.GetSprite(GamePlay::Data::TileDrawerType::Hidden), nullptr);
}

TEST(LocalConfigDataTest, SheepConfigFixesTimerAndPlayAmounts) {
    SheepConfigData config;
    // The timer amount is set to 5 on purpose, to differ from the 1 expected below.
    config.SetData(AssetFrom<SheepConfigSettings>(
        R"({"MinutesForSheep":7,"CoinsForSheep":30,"SheepAmountForAds":2,"MaxAdsPerDay":4,"TimerSheepAmount":5})"));
    EXPECT_EQ(config.MinutesForSheep(), 7);
    EXPECT_EQ(config.CoinsForSheep(), 30);
    EXPECT_EQ(config.SheepAmountForAds(), 2);
    EXPECT_EQ(config.MaxAdsPerDay(), 4);
    // The asset's 5 is ignored. The play amount of 10 is likewise fixed, as the JSON has no field
    // for it.
    EXPECT_EQ(config.TimerSheepAmount(), 1);
    EXPECT_EQ(config.PlaySheepAmount(), 10);
    // A config that never received an asset answers 1 too, whereas its MinutesForSheep would be 0.
    EXPECT_EQ(SheepConfigData{}.TimerSheepAmount(), 1);
}

TEST(LocalConfigDataTest, NewPlayerCopiesValuesAndKeepsItsPlayerId) {
    NewPlayerConfigData config;
    // Coins is 5000000000, above the 32-bit limits of 2147483647 signed and 4294967295 unsigned,
    // so the value survives only if parser, asset and getter all use a 64-bit type.
    config.SetData(AssetFrom<NewPlayerDataSettings>(
        R"({"Level":2,"MaxFlockSize":20,"SheepCount":18,"FirstBoosterAmount":1,"Stars":3,"Coins":5000000000,"AdsLimit":6})"));
    // The id is not part of the asset; it is set separately, after the values have been taken.
    config.SetPlayerId("player-7");
    EXPECT_EQ(config.Level(), 2);
    EXPECT_EQ(config.MaxFlockSize(), 20);
    EXPECT_EQ(config.SheepCount(), 18);
    EXPECT_EQ(config.FirstBoosterAmount(), 1);
    EXPECT_EQ(config.Stars(), 3);
    EXPECT_EQ(config.Coins(), 5000000000LL);
    EXPECT_EQ(config.AdsLimit(), 6);
    EXPECT_EQ(config.PlayerId(), "player-7");
}

TEST(LocalConfigDataTest, NotificationRulesTakeTheirIdFromTheType) {
    LocalPushNotificationConfigData config;
    // The JSON gives no ids. DailyReward appears twice with different numbers, so the values show
    // which entry a lookup picked.
    config.SetData(AssetFrom<LocalPushNotificationSettings>(R"({"NotificationSettings":[
        {"NotificationType":"UserNotPlayed","CooldownInHours":24,"DayLimit":1,"NotificationDelayHours":48},
        {"NotificationType":"DailyReward","CooldownInHours":20,"DayLimit":2,"NotificationDelayHours":6},
        {"NotificationType":"DailyReward","CooldownInHours":1,"DayLimit":1,"NotificationDelayHours":1}]})"));
    // Duplicates are kept in the list; only the lookups settle on one of them.
    ASSERT_EQ(config.Notifications().size(), 3U);
    // UserNotPlayed maps to id 3 and DailyReward to id 2, whatever their position: the entry at
    // index 0 has id 3.
    EXPECT_EQ(config.Notifications()[0]->Id(), 3);
    const auto daily = config.GetNotificationConfigById(2);
    ASSERT_NE(daily, nullptr);
    // Lookup by id and lookup by type must reach the same object, not merely equal values.
    EXPECT_EQ(daily, config.GetNotificationConfigByType(NotificationType::DailyReward));
    EXPECT_EQ(daily, config.Notifications()[1]);  // the first of the kind
    EXPECT_EQ(daily->CooldownInHours(), 20);
    EXPECT_EQ(daily->DayLimit(), 2);
    EXPECT_EQ(daily->NotificationDelayHours(), 6);
    // Id 1 belongs to none of the listed types, so the answer is null.
    EXPECT_EQ(config.GetNotificationConfigById(1), nullptr);
    EXPECT_EQ(config.GetNotificationConfigByType(NotificationType::FlockRefilled), nullptr);

    LocalPushNotificationConfigData noList;
    // A missing list key is read as an empty list, not as a failure.
    noList.SetData(AssetFrom<LocalPushNotificationSettings>("{}"));
    EXPECT_TRUE(noList.Notifications().empty());
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
