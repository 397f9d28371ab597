/*
 * Pins the names and numbers of the configuration enums and a few rows of the table that says
 * where each interface is read from. The enum tables are flattened into plain name and number
 * pairs and compared as whole lists at run time, while the source table is checked by
 * static_assert, so a wrong row there stops the build instead of failing a test.
 */
#include <gtest/gtest.h>

#include <string_view>
#include <vector>

#include "game/Services/Configs/Interfaces/AdvertisementPlatformEnum.h"
#include "game/Services/Configs/Interfaces/AnalyticsSourceEnum.h"
#include "game/Services/Configs/Interfaces/BoosterName.h"
#include "game/Services/Configs/Interfaces/BoosterUsageType.h"
#include "game/Services/Configs/Interfaces/ButtonColor.h"
#include "game/Services/Configs/Interfaces/Complexity.h"
#include "game/Services/Configs/Interfaces/ConfigSource.h"
#include "game/Services/Configs/Interfaces/HeaderViewType.h"
#include "game/Services/Configs/Interfaces/MoveType.h"
#include "game/Services/Configs/Interfaces/NotificationType.h"
#include "game/Services/Configs/Interfaces/PriceType.h"
#include "game/Services/Configs/Interfaces/RewardTypeId.h"
#include "game/Services/Configs/Interfaces/SettingsViewType.h"
#include "game/Services/Configs/Interfaces/UnlockContentType.h"

namespace QuorvexGames::Ramfold::Services::Configs {
namespace {

// Common form for entries of different enum types. The name is a view, so the table it came from
// must outlive it.
struct NameValue {
    std::string_view name;
    int value;
    // Needed for comparing whole vectors in EXPECT_EQ.
    bool operator==(const NameValue&) const = default;
};

// Keeps the table's order, so the comparisons catch an added, missing or reordered entry as well
// as a changed number.
template <class Table>
std::vector<NameValue> Flatten(const Table& table) {
    std::vector<NameValue> entries;
    for (const auto& entry : table) entries.push_back({entry.Name, static_cast<int>(entry.Value)});
    return entries;
}

using Entries = std::vector<NameValue>;

// The names are what records carry and the values what the saved data and the
// rule ids depend on, so both are pinned here.
TEST(ConfigEnums, NameTablesListEveryMemberWithItsValue) {
    namespace Local = Providers::LocalConfig::ScriptableData;
    // The numbers are not positions: None is -1 and Free is 4, with 3 left out. Code that indexes
    // by value would go wrong here.
    EXPECT_EQ(Flatten(PriceTypeNames), (Entries{{"None", -1}, {"Dollar", 0}, {"Coins", 1}, {"Ads", 2}, {"Free", 4}}));
    EXPECT_EQ(Flatten(RewardTypeIdNames),
              (Entries{{"Coins", 0}, {"BoosterSlot", 1}, {"FlockIncreaseBy", 2}, {"FieldIncreaseBy", 3},
                       {"BoosterTrimmerStrike", 4}, {"BoosterBladeRunner", 5}, {"BoosterMowMentum", 6}, {"Sheep", 7},
                       {"Stars", 8}}));
    EXPECT_EQ(Flatten(UnlockContentTypeNames), (Entries{{"UnlockBoosterSlot", 0}, {"GiftBooster", 1},
                                                        {"IncreaseFieldAndFlock", 2}, {"GiftCoins", 3}, {"Other", 4}}));
    // Starts at 1, so 0 is no notification type.
    EXPECT_EQ(Flatten(NotificationTypeNames),
              (Entries{{"FlockRefilled", 1}, {"DailyReward", 2}, {"UserNotPlayed", 3}, {"TestNotification", 4}}));
    // Colour and move names are written in lower case, unlike the other enums, which matters to
    // readers that compare the exact case.
    EXPECT_EQ(Flatten(ButtonColorNames), (Entries{{"orange", 0}, {"blue", 1}, {"green", 2}, {"purple", 3}, {"red", 4}}));
    EXPECT_EQ(Flatten(ComplexityNames), (Entries{{"Easy", 0}, {"Medium", 1}, {"Hard", 2}}));
    EXPECT_EQ(Flatten(MoveTypeNames), (Entries{{"regular", 0}, {"boosted", 1}}));
    EXPECT_EQ(Flatten(BoosterUsageTypeNames), (Entries{{"TwoInRow", 0}, {"QuadSquare", 1}, {"VerticalLine", 2}}));
    // These values are the booster ids 0, 1 and 2 that the booster config lookups take.
    EXPECT_EQ(Flatten(BoosterNameNames), (Entries{{"TrimmerStrike", 0}, {"BladeRunner", 1}, {"MowMentum", 2}}));
    // This ScriptableData namespace is the one next to the interfaces; `Local` is another of the
    // same name inside the local provider.
    EXPECT_EQ(Flatten(ScriptableData::HeaderViewTypeNames), (Entries{{"MainMenu", 0}, {"Shop", 1}}));
    EXPECT_EQ(Flatten(ScriptableData::SettingsViewTypeNames), (Entries{{"MainMenu", 0}, {"Game", 1}}));
    EXPECT_EQ(Flatten(Local::AnalyticsSourceEnumNames), (Entries{{"None", 0}, {"Firebase", 1}, {"AppsFlyer", 2}}));
    EXPECT_EQ(Flatten(Local::AdvertisementPlatformEnumNames), (Entries{{"None", 0}, {"Secondary", 1}, {"AddMob", 2}}));
}

// Spot checks of the source table; the rows a later provider is most likely
// to get wrong: live interfaces that also have a local asset, and the shop's
// two keys.
static_assert(ConfigSource<ISheepConfig>::Kind == ConfigSourceKind::Live);
// Live interfaces with local settings are asked from the back end first, so their kind must not be
// Local.
static_assert(ConfigSource<INewPlayerConfig>::Kind == ConfigSourceKind::Live);
static_assert(ConfigSource<IEndGameScreenConfig>::Kind == ConfigSourceKind::Live);
static_assert(ConfigSource<ILocalPushNotificationConfig>::Kind == ConfigSourceKind::Live);
// The size is pinned along with the second key, so dropping either shop key breaks the build.
static_assert(ConfigSource<IShopContent>::Keys.size() == 2);
static_assert(ConfigSource<IShopContent>::Keys[1] == "ShopSectionConfigV2");
// For a local interface the key is the name of its settings asset.
static_assert(ConfigSource<ITileSpritesConfig>::Kind == ConfigSourceKind::Local);
static_assert(ConfigSource<ITileSpritesConfig>::Keys[0] == "TileSpritesSettings");
static_assert(ConfigInterface<IBoardConfig>);
// A shop item is reached through the shop content and cannot be requested as a configuration of
// its own.
static_assert(!ConfigInterface<IShopItem>);

}  // namespace
}  // namespace QuorvexGames::Ramfold::Services::Configs
