/*
 * Holds the starting values for a new player, filled from a local asset by SetData, plus a player
 * id that is set separately. The getters return what is stored, so ranges are applied on loading
 * and not on reading.
 */
#pragma once

#include <cstdint>
#include <string>

#include "game/Services/Configs/Interfaces/INewPlayerConfig.h"
#include "game/Services/Configs/Providers/LocalConfig/ILocalConfig.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData {

class NewPlayerConfigData : public INewPlayerConfig, public ILocalConfig {
public:
    // Copies the seven values of NewPlayerDataSettings.
    void SetData(const std::shared_ptr<const ScriptableData::SettingsAsset>& data) override;

    const std::string& PlayerId() const override { return _playerId; }
    // Taken by value and moved in. SetData does not touch the id, so the two calls may come in
    // either order.
    void SetPlayerId(std::string playerId) override { _playerId = std::move(playerId); }
    int Level() const override { return _level; }
    int MaxFlockSize() const override { return _maxFlockSize; }
    int SheepCount() const override { return _sheepCount; }
    int FirstBoosterAmount() const override { return _firstBoosterAmount; }
    int Stars() const override { return _stars; }
    // 64 bits wide, unlike the other amounts, so narrowing it to int could lose part of a large
    // value.
    std::int64_t Coins() const override { return _coins; }
    int AdsLimit() const override { return _adsLimit; }

private:
    std::string _playerId;
    // Zero until an asset is accepted, which is below the minimum of 1 that SetData asks for.
    int _level = 0;
    int _maxFlockSize = 0;
    int _sheepCount = 0;
    int _firstBoosterAmount = 0;
    int _stars = 0;
    std::int64_t _coins = 0;
    int _adsLimit = 0;
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LocalConfig::ConfigData
