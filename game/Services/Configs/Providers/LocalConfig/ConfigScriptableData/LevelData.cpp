/*
 * Turns the JSON level table into typed objects, working from the outside in. LevelSettings reads
 * the list of items, each item reads its number and its LevelData, and LevelData hands five nested
 * objects to the readers of its parts. The readers are found by argument type, so each nested type
 * needs its own from_json in this namespace.
 */
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/LevelData.h"

#include <nlohmann/json.hpp>

#include "game/Services/Configs/Providers/LocalConfig/LocalAssetJson.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// The keys differ from the field names: BarNumber lands in _level and BarStars in _minStars, so
// {"BarNumber": 3, "BarStars": 40} gives level 3 with 40 stars.
void from_json(const nlohmann::json& json, LevelUpProgressData& data) {
    LocalAssetJson::Read(json, "BarNumber", data._level);
    LocalAssetJson::Read(json, "BarStars", data._minStars);
}

void from_json(const nlohmann::json& json, LevelGameplayData& data) {
    LocalAssetJson::Read(json, "SheepPerMatch", data._sheepPerMatch);
    LocalAssetJson::Read(json, "FenceFormationAmount", data._fenceFormationAmount);
    LocalAssetJson::Read(json, "TotalAvailableTiles", data._totalAvailableTiles);
    LocalAssetJson::Read(json, "TimeLimitToTurnSec", data._timeLimitToTurnSec);
}

void from_json(const nlohmann::json& json, LevelGameplayRewardsData& data) {
    LocalAssetJson::Read(json, "CoinAmount", data._coinAmount);
    LocalAssetJson::Read(json, "BonusCoinPerSurvivingSheep", data._bonusCoinPerSurvivingSheep);
    LocalAssetJson::Read(json, "SheepPerAd", data._sheepPerAd);
    LocalAssetJson::Read(json, "ADCoinsMultiplier", data._adCoinsMultiplier);
    LocalAssetJson::Read(json, "MaxSheepAdsAllowed", data._maxSheepAdsAllowed);
    LocalAssetJson::Read(json, "MaxCoinsAdsAllowed", data._maxCoinsAdsAllowed);
}

void from_json(const nlohmann::json& json, RewardData& data) {
    LocalAssetJson::Read(json, "UnlockContentType", data._unlockContentType);
    LocalAssetJson::Read(json, "RewardType", data._rewardType);
    LocalAssetJson::Read(json, "RewardAmount", data._rewardAmount);
}

void from_json(const nlohmann::json& json, LevelUpRewardsData& data) {
    LocalAssetJson::Read(json, "UnlockContentType", data._unlockContentType);
    // Read as concrete RewardData first, because the stored list holds pointers to the abstract
    // IReward, which cannot be built from JSON.
    std::vector<RewardData> rewards;
    LocalAssetJson::Read(json, "Rewards", rewards);
    // Emptied so that reading into an object already in use replaces its rewards; with two old and
    // three new entries the result is three, not five.
    data._rewards.clear();
    for (auto& reward : rewards) data._rewards.push_back(std::make_shared<const RewardData>(std::move(reward)));
}

void from_json(const nlohmann::json& json, LevelSheepEnergyData& data) {
    LocalAssetJson::Read(json, "SheepTimerGetAmount", data._sheepTimerGetAmount);
    LocalAssetJson::Read(json, "SheepPlayAmount", data._sheepPlayAmount);
}

void from_json(const nlohmann::json& json, LevelData& data) {
    LocalAssetJson::ReadObject(json, "LevelUpProgressData", data._levelUpProgressData);
    LocalAssetJson::ReadObject(json, "LevelGameplayData", data._levelGameplayData);
    LocalAssetJson::ReadObject(json, "LevelGameplayRewardsData", data._levelGameplayRewardsData);
    LocalAssetJson::ReadObject(json, "LevelUpRewardsData", data._levelUpRewardsData);
    // The key is SheepEnergyData, without the Level prefix that the type carries.
    LocalAssetJson::ReadObject(json, "SheepEnergyData", data._sheepEnergyData);
}

void from_json(const nlohmann::json& json, LevelItem& item) {
    LocalAssetJson::Read(json, "LevelNumber", item._levelNumber);
    LocalAssetJson::ReadObject(json, "LevelData", item._levelData);
}

void from_json(const nlohmann::json& json, LevelSettings& settings) {
    LocalAssetJson::Read(json, "LevelsData", settings._levelsData);
}

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
