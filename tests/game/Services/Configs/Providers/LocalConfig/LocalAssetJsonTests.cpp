/*
 * These tests feed JSON text and files to LocalAssetJson and check both what the resulting
 * settings asset holds and what reaches the log. Broken texts go through FromText and must leave
 * the asset as it was created, with one logged error that names its key. Absent, null or unknown
 * members must pass silently instead. The last two tests separate the two ways of calling Load:
 * with an explicit path an unreadable file gives null, while without a path it gives an empty
 * asset. Each log capture is created before the call it watches.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "engine/Log/Log.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AnalyticsSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/BotNameData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SoundsLocalDatabase.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/TileSpritesSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"
#include "tests/game/Fixtures/ContentCopy.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {
namespace {

using namespace ScriptableData;

// Turns one list getter into a check that fits MalformedCase. Asset and List are both deduced from
// the member pointer, which is captured by value because the returned function outlives this call.
// The parsed asset is a temporary that lives until the whole return expression is done, so the
// list is still there when empty() runs.
template <typename Asset, typename List>
std::function<bool(std::string_view)> ListStaysEmpty(const List& (Asset::*list)() const) {
    return [list](std::string_view text) { return ((*LocalAssetJson::FromText<Asset>(text)).*list)().empty(); };
}

// Compares several members because a value read before the bad one would show here: for
// {"Level":2,"Coins":900,"Stars":true} Level must be 0, not 2.
bool NewPlayerStaysDefault(std::string_view text) {
    const auto asset = LocalAssetJson::FromText<NewPlayerDataSettings>(text);
    return asset->Level() == 0 && asset->Coins() == 0 && asset->Stars() == 0 && asset->MaxFlockSize() == 0;
}

// One broken text with its expected outcome. The key has to belong to the same asset type that
// readsAsDefault parses, since the expected log message is built from it.
struct MalformedCase {
    const char* what;
    std::string_view assetKey;
    const char* text;
    std::function<bool(std::string_view)> readsAsDefault;
};

TEST(LocalAssetJsonTest, MalformedAssetIsLoggedAndKeepsItsCreatedValues) {
    const MalformedCase cases[] = {
        {"not JSON", NewPlayerDataSettings::ASSET_KEY, R"({"Level": 1,)", NewPlayerStaysDefault},
        {"not an object", NewPlayerDataSettings::ASSET_KEY, "[1, 2]", NewPlayerStaysDefault},
        {"number as text", NewPlayerDataSettings::ASSET_KEY, R"({"Coins":"500"})", NewPlayerStaysDefault},
        {"fraction for int", NewPlayerDataSettings::ASSET_KEY, R"({"Level":1.5})", NewPlayerStaysDefault},
        {"int overflow", NewPlayerDataSettings::ASSET_KEY, R"({"Level":3000000000})", NewPlayerStaysDefault},
        // One bad member spoils the asset: no half-read start values.
        {"good then bad", NewPlayerDataSettings::ASSET_KEY, R"({"Level":2,"Coins":900,"Stars":true})", NewPlayerStaysDefault},
        {"list as text", AnalyticsSettings::ASSET_KEY, R"({"AnalyticServicesList":"Firebase"})",
         ListStaysEmpty(&AnalyticsSettings::AnalyticServicesList)},
        {"unknown enum in list", AnalyticsSettings::ASSET_KEY, R"({"AnalyticServicesList":["Firebase","Mixpanel"]})",
         ListStaysEmpty(&AnalyticsSettings::AnalyticServicesList)},
        {"element not an object", HeaderViewSettings::ASSET_KEY, R"({"States":[42]})",
         ListStaysEmpty(&HeaderViewSettings::States)},
        {"unknown view type", HeaderViewSettings::ASSET_KEY, R"({"States":[{"ViewType":"Lobby"}]})",
         ListStaysEmpty(&HeaderViewSettings::States)},
        {"element state not an object", HeaderViewSettings::ASSET_KEY,
         R"({"States":[{"ViewType":"Shop","State":{"ShopBtnState":true}}]})", ListStaysEmpty(&HeaderViewSettings::States)},
        {"unknown tile drawer", TileSpritesSettings::ASSET_KEY, R"({"TileSpritesData":[{"Drawer":"Grass","Sprite":"a.svg"}]})",
         ListStaysEmpty(&TileSpritesSettings::TileSpritesData)},
        {"clip not a path", SoundsLocalDatabase::ASSET_KEY, R"({"UxSoundsList":[{"SoundID":"a","AudioClips":[3]}]})",
         ListStaysEmpty(&SoundsLocalDatabase::UxSoundsList)},
        {"unknown reward type deep down", LevelSettings::ASSET_KEY,
         R"({"LevelsData":[{"LevelNumber":1,"LevelData":{"LevelUpRewardsData":{"Rewards":[{"RewardType":"Gems"}]}}}]})",
         ListStaysEmpty(&LevelSettings::LevelsData)},
        {"null among names", BotNameData::ASSET_KEY, R"({"Names":["Ann",null]})", ListStaysEmpty(&BotNameData::Names)},
    };
    // The capture lives for one round only, so the count of one error below belongs to this text
    // and not to earlier cases.
    for (const auto& malformed : cases) {
        Engine::Log::Capture capture;
        EXPECT_TRUE(malformed.readsAsDefault(malformed.text)) << malformed.what;
        // Stops the test on a wrong count, because the next check indexes the first error.
        ASSERT_EQ(capture.Errors().size(), 1U) << malformed.what;
        EXPECT_NE(capture.Errors()[0].find("Settings asset " + std::string(malformed.assetKey) + " is malformed"),
                  std::string::npos)
            << malformed.what << ": " << capture.Errors()[0];
    }
}

// The counterpart of the malformed cases: a null member counts as absent and does not spoil the
// asset. Here Level still reads 3 although Coins before it is null.
TEST(LocalAssetJsonTest, MissingOrNullMembersKeepCreatedValuesWithoutError) {
    Engine::Log::Capture capture;
    const auto player = LocalAssetJson::FromText<NewPlayerDataSettings>(R"({"Coins":null,"Level":3,"Extra":"ignored"})");
    EXPECT_EQ(player->Level(), 3);
    EXPECT_EQ(player->Coins(), 0);

    // Element states default to hidden elements whose sub-objects show.
    const auto header = LocalAssetJson::FromText<HeaderViewSettings>(R"({"States":[{"State":{"SettingsBtnState":{}}}]})");
    // The element names no ViewType, so it must still be kept and show the created value,
    // MainMenu.
    ASSERT_EQ(header->States().size(), 1U);
    EXPECT_EQ(header->States()[0].ViewType(), Configs::ScriptableData::HeaderViewType::MainMenu);
    const auto& button = *header->States()[0].State()->SettingsBtnState();
    EXPECT_FALSE(button.IsActive());
    EXPECT_TRUE(button.IsObjectsActive());
    EXPECT_FALSE(button.IsInteractable());

    // Enum names read as the enum helpers read them, ignoring case.
    const auto analytics = LocalAssetJson::FromText<AnalyticsSettings>(R"({"AnalyticServicesList":["appsflyer"]})");
    EXPECT_EQ(analytics->AnalyticServicesList(), std::vector<AnalyticsSourceEnum>{AnalyticsSourceEnum::AppsFlyer});

    // A null clip list leaves the optional without a value and keeps the sound entry, whereas the
    // wrongly typed clip [3] in the malformed cases empties the whole sound list.
    const auto sounds = LocalAssetJson::FromText<SoundsLocalDatabase>(R"({"UxSoundsList":[{"SoundID":"a","AudioClips":null}]})");
    EXPECT_FALSE(sounds->UxSoundsList().at(0).AudioClips.has_value());
    // One capture spans all the parses above, so an error from any of them fails here.
    EXPECT_TRUE(capture.Errors().empty());
}

TEST(LocalAssetJsonTest, UnreadableFileIsLoggedAndGivesNoAsset) {
    Engine::Log::Capture capture;
    // With an explicit path the caller gets null and has to check for it.
    EXPECT_EQ(LocalAssetJson::Load<BotNameData>("/nonexistent/BotNameData.json"), nullptr);
    ASSERT_EQ(capture.Errors().size(), 1U);
    EXPECT_NE(capture.Errors()[0].find("/nonexistent/BotNameData.json"), std::string::npos);
}

// A bound asset whose file is gone is an empty one, never null: the bindings and their
// readers call it without a check.
TEST(LocalAssetJsonTest, AnAssetUnderItsKeyThatCannotBeReadIsEmptyNotNull) {
    ContentTesting::ContentCopy content;
    content.Remove("config/local/BotNameData.json");
    Engine::Log::Capture capture;
    // No path is given, so Load has to find the file from the asset type alone, and the removal
    // above must come first.
    const auto names = LocalAssetJson::Load<BotNameData>();
    ASSERT_NE(names, nullptr);
    // With no names to draw from, the random pick must answer an empty text instead of indexing an
    // empty list.
    EXPECT_EQ(names->GetRandomName(), "");
    // Only the presence of an error is required, not an exact count; the first one must name the
    // file.
    ASSERT_FALSE(capture.Errors().empty());
    EXPECT_NE(capture.Errors()[0].find("BotNameData.json"), std::string::npos);
}

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
