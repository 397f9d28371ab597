// Readers of the settings assets made of plain members.
#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AdvertisementSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/AnalyticsSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/EndGameButtonsColorSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/HeaderViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LocalPushNotificationSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/NewPlayerDataSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsViewSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SheepConfigSettings.h"
#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Each entry carries separate game and unit ids for Android and iOS. All four are stored whatever
// the running platform, and this reader makes no choice between them.
void from_json(const nlohmann::json& json, AdvertisementPlatformEntry& entry) {
    // Comes before the reads because keys can only be looked up in a JSON object; the text names
    // the type being read.
    LocalAssetJson::RequireObject(json, "AdvertisementPlatformEntry");
    LocalAssetJson::Read(json, "Type", entry.Type);
    LocalAssetJson::Read(json, "AndroidGameId", entry.AndroidGameId);
    LocalAssetJson::Read(json, "IosGameId", entry.IosGameId);
    LocalAssetJson::Read(json, "AndroidUnitId", entry.AndroidUnitId);
    LocalAssetJson::Read(json, "IosUnitId", entry.IosUnitId);
}

// The asset wraps a single entry under Platform, so the ids sit one level down and not at the top
// of the JSON.
void from_json(const nlohmann::json& json, AdvertisementSettings& settings) {
    LocalAssetJson::ReadObject(json, "Platform", settings._platform);
}

void from_json(const nlohmann::json& json, AnalyticsSettings& settings) {
    LocalAssetJson::Read(json, "AnalyticServicesList", settings._analyticServicesList);
}

// The list elements are ObjectStates from the Configs::ScriptableData namespace; their own reader
// is found there by argument type, so it must stay in that namespace.
void from_json(const nlohmann::json& json, HeaderViewSettings& settings) {
    LocalAssetJson::Read(json, "States", settings._states);
}

// Uses the same States key as the header settings, but the elements are SettingsViewStates with
// another view type and other members, so the two assets are not interchangeable.
void from_json(const nlohmann::json& json, SettingsViewSettings& settings) {
    LocalAssetJson::Read(json, "States", settings._states);
}

// Keys are matched exactly, including case, so renaming one here without changing the asset loses
// the value.
void from_json(const nlohmann::json& json, SheepConfigSettings& settings) {
    LocalAssetJson::Read(json, "MinutesForSheep", settings._minutesForSheep);
    LocalAssetJson::Read(json, "CoinsForSheep", settings._coinsForSheep);
    LocalAssetJson::Read(json, "SheepAmountForAds", settings._sheepAmountForAds);
    LocalAssetJson::Read(json, "MaxAdsPerDay", settings._maxAdsPerDay);
}

// The values are taken as they stand, with no check of one against another: a SheepCount of 8
// beside a MaxFlockSize of 5 is stored unchanged.
void from_json(const nlohmann::json& json, NewPlayerDataSettings& settings) {
    LocalAssetJson::Read(json, "Level", settings._level);
    LocalAssetJson::Read(json, "MaxFlockSize", settings._maxFlockSize);
    LocalAssetJson::Read(json, "SheepCount", settings._sheepCount);
    LocalAssetJson::Read(json, "FirstBoosterAmount", settings._firstBoosterAmount);
    LocalAssetJson::Read(json, "Stars", settings._stars);
    LocalAssetJson::Read(json, "Coins", settings._coins);
    LocalAssetJson::Read(json, "AdsLimit", settings._adsLimit);
}

// Each button has its own key, so changing the win popup's coin button leaves its sheep button
// alone.
void from_json(const nlohmann::json& json, EndGameButtonsColorSettings& settings) {
    LocalAssetJson::Read(json, "CollectColor", settings._collectColor);
    LocalAssetJson::Read(json, "OkColor", settings._okColor);
    LocalAssetJson::Read(json, "LoseAdSheepColor", settings._loseAdSheepColor);
    LocalAssetJson::Read(json, "WinAdCoinColor", settings._winAdCoinColor);
    LocalAssetJson::Read(json, "WinAdSheepColor", settings._winAdSheepColor);
}

// Needs no friend access because the rule's members are public, unlike the settings class that
// holds the list.
void from_json(const nlohmann::json& json, PushNotificationSettings& settings) {
    LocalAssetJson::RequireObject(json, "PushNotificationSettings");
    LocalAssetJson::Read(json, "NotificationType", settings.NotificationType);
    LocalAssetJson::Read(json, "CooldownInHours", settings.CooldownInHours);
    LocalAssetJson::Read(json, "DayLimit", settings.DayLimit);
    LocalAssetJson::Read(json, "NotificationDelayHours", settings.NotificationDelayHours);
}

// The rules sit under NotificationSettings as a list, and each element passes through the reader
// above.
void from_json(const nlohmann::json& json, LocalPushNotificationSettings& settings) {
    LocalAssetJson::Read(json, "NotificationSettings", settings._notificationSettings);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
