/*
 * Declares which settings asset fills which local configuration. Each row ties a configuration
 * class and one interface to an asset class, so a request for either type leads to a load under
 * that asset's own key. ScriptableConfigFactory takes this table as its default constructor
 * argument. With it, a type that has no row here makes Handles return false and TryGet answer a
 * default ConfigAnswer.
 */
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
#include "game/Services/Configs/Providers/LocalConfig/ScriptableConfigFactory.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig {

namespace {
// Takes the key from the asset class, so the table does not repeat it as text: TileSpritesSettings
// is loaded under "TileSpritesSettings". TInterface has to be a base of TConfig, because the row
// returns the object cast to whichever of the two was asked for. TConfig needs a default
// constructor and a SetData that accepts the asset; without a matching SetData the row still
// compiles, but the object is returned unfilled.
template <class TConfig, class TAsset, class TInterface>
LocalConfigRow Row() {
    return LocalConfigRow::Of<TConfig, TAsset, TInterface>(std::string(TAsset::ASSET_KEY));
}
}  // namespace

// The game's table of local configurations, in lookup order.
std::vector<LocalConfigRow> ScriptableConfigFactory::StandardRows() {
    using namespace ConfigData;
    using namespace ScriptableData;
    // Building the table loads nothing; an asset is read only when a row's Create runs. Keep each
    // type in a single row: Find stops at the first match, so a later row with the same interface
    // would not be reached for it. While the types are distinct, the order does not change any
    // answer.
    return {
        Row<AdvertisementConfigData, AdvertisementSettings, IAdvertisementConfig>(),
        Row<AnalyticConfigData, AnalyticsSettings, IAnalyticsConfig>(),
        Row<HeaderViewConfigData, HeaderViewSettings, IHeaderViewConfig>(),
        Row<SettingsViewConfigData, SettingsViewSettings, ISettingsViewConfig>(),
        Row<LevelConfigData, LevelSettings, ILevelConfig>(),
        Row<TileSpritesConfigData, TileSpritesSettings, ITileSpritesConfig>(),
        Row<SheepConfigData, SheepConfigSettings, ISheepConfig>(),
        Row<NewPlayerConfigData, NewPlayerDataSettings, INewPlayerConfig>(),
        Row<EndGameButtonsColorConfigData, EndGameButtonsColorSettings, IEndGameScreenConfig>(),
        Row<LocalPushNotificationConfigData, LocalPushNotificationSettings, ILocalPushNotificationConfig>(),
    };
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig
