/*
 * Carries a single on/off switch to and from JSON through the base class; the switch stays off
 * unless the JSON turns it on.
 */
#pragma once

#include <cstdint>
#include <string_view>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// Feature switches.
class LiveConfigAppFeatures final : public FeatureConfigurationRecord<LiveConfigAppFeatures> {
public:
    static constexpr std::string_view KEY = "AppFeaturesConfigs";
    static constexpr std::uint16_t VERSION = 1;

    bool IsTutorialActive = false;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        // The JSON name lacks the "Is" of the field. A 1 or a "true" text is not a boolean and
        // makes the read throw.
        visit("TutorialActive", record.IsTutorialActive);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
