/*
 * Holds up to two rewards for one reached level and compares such records by that level.
 * VisitMembers translates between the field names and the back end's names, so a renamed field
 * needs no change to the JSON.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// What reaching a level grants. The back end sends most members under other names.
class LiveConfigLevelUpRewards final : public FeatureConfigurationRecord<LiveConfigLevelUpRewards> {
public:
    static constexpr std::string_view KEY = "SimpleLevelUpRewardsConfig";
    static constexpr std::uint16_t VERSION = 2;

    int LevelReached = 0;
    std::string GiftType;
    std::string Reward1Type;
    int Amount1 = 0;
    std::string Reward2Type;
    int Amount2 = 0;

    int Compare(const FeatureConfigurationData* other) const override {
        // The level compared here arrives in the JSON as "BarNumber".
        return CompareByLevel(other, &LiveConfigLevelUpRewards::LevelReached);
    }

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("BarNumber", record.LevelReached);
        visit("Type", record.GiftType);
        // "Id" and "Amount" belong to the first reward, "Id2" and "Amount2" to the second. The ids
        // are read as texts, so a numeric id makes the read throw.
        visit("Id", record.Reward1Type);
        visit("Amount", record.Amount1);
        visit("Id2", record.Reward2Type);
        visit("Amount2", record.Amount2);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
