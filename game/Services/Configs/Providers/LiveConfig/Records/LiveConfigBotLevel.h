/*
 * Holds the four limits of one bar as floats and maps them to JSON. Nothing here checks that they
 * rise from easy to super hard, so code that picks a bot must not assume it.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Win-rate limits that choose the bot strength.
class LiveConfigBotLevel final : public FeatureConfigurationRecord<LiveConfigBotLevel> {
public:
    static constexpr std::string_view KEY = "botLevel";
    static constexpr std::uint16_t VERSION = 1;

    int BarNumber = 0;
    float EasyBotLimit = 0.0F;
    float MediumBotLimit = 0.0F;
    float HardBotLimit = 0.0F;
    float SuperHardBotLimit = 0.0F;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("BarNumber", record.BarNumber);
        // A whole JSON number is accepted for a float member: 1 is read as 1.0F and written back
        // as 1.0.
        visit("EasyBotLimit", record.EasyBotLimit);
        visit("MediumBotLimit", record.MediumBotLimit);
        visit("HardBotLimit", record.HardBotLimit);
        visit("SuperHardBotLimit", record.SuperHardBotLimit);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
