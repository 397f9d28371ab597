/*
 * Carries the starting amounts of a new player as integers. Members missing from the JSON stay at
 * 0 in a new record, so a short record means a start with nothing of that kind, not a built-in
 * default.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Start values of a new player.
class LiveConfigNewUser final : public FeatureConfigurationRecord<LiveConfigNewUser> {
public:
    static constexpr std::string_view KEY = "NewPlayerData";
    static constexpr std::uint16_t VERSION = 3;

    int Level = 0;
    int MaxFlockSize = 0;
    int SheepCount = 0;
    int FirstBoosterAmount = 0;
    int Stars = 0;
    int Coins = 0;
    int LobbyAdsLimit = 0;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // The order here is the order in the written JSON, after "$type". Reading looks members up
        // by name, so their order in the input does not matter.
        visit("Level", record.Level);
        visit("MaxFlockSize", record.MaxFlockSize);
        visit("SheepCount", record.SheepCount);
        visit("FirstBoosterAmount", record.FirstBoosterAmount);
        visit("Stars", record.Stars);
        visit("Coins", record.Coins);
        visit("LobbyAdsLimit", record.LobbyAdsLimit);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
