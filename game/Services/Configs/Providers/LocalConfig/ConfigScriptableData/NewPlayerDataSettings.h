/*
 * Carries the starting level, flock, booster, star, coin and ad values of a new player as
 * read-only numbers. All of them are zero until the befriended reader has run, so a default-built
 * object describes a player with nothing, at level 0.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "game/Services/Configs/Providers/LocalConfig/ConfigScriptableData/SettingsAsset.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData {

// Offline copy of a new player's start values.
class NewPlayerDataSettings : public SettingsAsset {
public:
    static constexpr std::string_view ASSET_KEY = "NewPlayerDataSettings";

    int Level() const { return _level; }
    int MaxFlockSize() const { return _maxFlockSize; }
    int SheepCount() const { return _sheepCount; }
    int FirstBoosterAmount() const { return _firstBoosterAmount; }
    int Stars() const { return _stars; }
    std::int64_t Coins() const { return _coins; }
    int AdsLimit() const { return _adsLimit; }

    friend void from_json(const nlohmann::json& json, NewPlayerDataSettings& settings);

private:
    int _level = 0;
    int _maxFlockSize = 0;
    int _sheepCount = 0;
    int _firstBoosterAmount = 0;
    int _stars = 0;
    // Wider than the other values, so a coin amount above 2147483647 still fits; keep the getter's
    // type in step.
    std::int64_t _coins = 0;
    int _adsLimit = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ScriptableData
