/*
 * Models a level table as nested value objects: settings own items, an item owns its number and
 * its data, and the data owns five groups of values. Everything is default-constructible and
 * starts at zero or a fixed enum value, so a reader can build an object first and fill it
 * afterwards. The befriended from_json functions are the only writers besides copying and
 * assignment. Progress and rewards also implement config interfaces, so code written against those
 * interfaces can take them directly.
 */
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Interfaces/ForwardTypes.h"
#include "game/Services/Configs/Interfaces/ILevelProgressionConfig.h"
#include "game/Services/Configs/Interfaces/ILevelUpRewardsConfig.h"
#include "game/Services/Configs/Interfaces/IReward.h"
#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

// The local level table. Nothing in the game reads it; the live records serve
// these values.
namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

class LevelUpProgressData : public ILevelProgressionConfig {
public:
    int BarNumber() const override { return _level; }
    int BarStars() const override { return _minStars; }

    friend void from_json(const nlohmann::json& json, LevelUpProgressData& data);

private:
    // Served as BarNumber through the interface, and _minStars as BarStars, so a search for the
    // public name leads to differently named fields.
    int _level = 0;
    int _minStars = 0;
};

class LevelGameplayData {
public:
    int SheepPerMatch() const { return _sheepPerMatch; }
    int FenceFormationAmount() const { return _fenceFormationAmount; }
    int TotalAvailableTiles() const { return _totalAvailableTiles; }
    int TimeLimitToTurnSec() const { return _timeLimitToTurnSec; }

    friend void from_json(const nlohmann::json& json, LevelGameplayData& data);

private:
    int _sheepPerMatch = 0;
    int _fenceFormationAmount = 0;
    int _totalAvailableTiles = 0;
    // Whole seconds, as the name of the getter says.
    int _timeLimitToTurnSec = 0;
};

class LevelGameplayRewardsData {
public:
    int CoinAmount() const { return _coinAmount; }
    int BonusCoinPerSurvivingSheep() const { return _bonusCoinPerSurvivingSheep; }
    int SheepPerAd() const { return _sheepPerAd; }
    int ADCoinsMultiplier() const { return _adCoinsMultiplier; }
    int MaxSheepAdsAllowed() const { return _maxSheepAdsAllowed; }
    int MaxCoinsAdsAllowed() const { return _maxCoinsAdsAllowed; }

    friend void from_json(const nlohmann::json& json, LevelGameplayRewardsData& data);

private:
    int _coinAmount = 0;
    int _bonusCoinPerSurvivingSheep = 0;
    int _sheepPerAd = 0;
    int _adCoinsMultiplier = 0;
    int _maxSheepAdsAllowed = 0;
    int _maxCoinsAdsAllowed = 0;
};

// One reward entry. By default it is a coin reward of amount 0, which grants nothing until the
// reader sets it.
class RewardData : public IReward {
public:
    // The type is qualified because the method has the same name and hides it inside the class.
    Configs::UnlockContentType UnlockContentType() const override { return _unlockContentType; }
    RewardTypeId RewardType() const override { return _rewardType; }
    int RewardAmount() const override { return _rewardAmount; }

    friend void from_json(const nlohmann::json& json, RewardData& data);

private:
    Configs::UnlockContentType _unlockContentType = Configs::UnlockContentType::UnlockBoosterSlot;
    RewardTypeId _rewardType = RewardTypeId::Coins;
    int _rewardAmount = 0;
};

class LevelUpRewardsData : public ILevelUpRewardsConfig {
public:
    Configs::UnlockContentType UnlockContentType() const override { return _unlockContentType; }
    const std::vector<std::shared_ptr<const IReward>>& Rewards() const override { return _rewards; }

    friend void from_json(const nlohmann::json& json, LevelUpRewardsData& data);

private:
    Configs::UnlockContentType _unlockContentType = Configs::UnlockContentType::UnlockBoosterSlot;
    // Holds interface pointers because the list is returned by reference as the interface demands,
    // with no conversion on each call. Copying a level copies the pointers and so shares the
    // reward objects, which is harmless since they are const.
    std::vector<std::shared_ptr<const IReward>> _rewards;
};

class LevelSheepEnergyData {
public:
    int SheepTimerGetAmount() const { return _sheepTimerGetAmount; }
    int SheepPlayAmount() const { return _sheepPlayAmount; }

    friend void from_json(const nlohmann::json& json, LevelSheepEnergyData& data);

private:
    int _sheepTimerGetAmount = 0;
    int _sheepPlayAmount = 0;
};

class LevelData {
public:
    // The ScriptableData prefix is needed here for the same reason: inside this class the bare
    // name means the getter. SheepEnergyData differs from its type's name and needs no prefix.
    const ScriptableData::LevelUpProgressData& LevelUpProgressData() const { return _levelUpProgressData; }
    const ScriptableData::LevelGameplayData& LevelGameplayData() const { return _levelGameplayData; }
    const ScriptableData::LevelGameplayRewardsData& LevelGameplayRewardsData() const { return _levelGameplayRewardsData; }
    const ScriptableData::LevelUpRewardsData& LevelUpRewardsData() const { return _levelUpRewardsData; }
    const LevelSheepEnergyData& SheepEnergyData() const { return _sheepEnergyData; }

    friend void from_json(const nlohmann::json& json, LevelData& data);

private:
    ScriptableData::LevelUpProgressData _levelUpProgressData;
    ScriptableData::LevelGameplayData _levelGameplayData;
    ScriptableData::LevelGameplayRewardsData _levelGameplayRewardsData;
    ScriptableData::LevelUpRewardsData _levelUpRewardsData;
    LevelSheepEnergyData _sheepEnergyData;
};

// Ties a level number to its data. The number is stored, not derived from the position in the
// list.
class LevelItem {
public:
    int LevelNumber() const { return _levelNumber; }
    const ScriptableData::LevelData& LevelData() const { return _levelData; }

    friend void from_json(const nlohmann::json& json, LevelItem& item);

private:
    int _levelNumber = 0;
    ScriptableData::LevelData _levelData;
};

class LevelSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "LevelSettings";

    // Items keep the order of the list they were read from. Nothing here sorts them or checks for
    // gaps or duplicates, so look a level up by LevelNumber and not by index: the item at index 0
    // may carry number 1.
    const std::vector<LevelItem>& LevelsData() const { return _levelsData; }

    friend void from_json(const nlohmann::json& json, LevelSettings& settings);

private:
    std::vector<LevelItem> _levelsData;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
