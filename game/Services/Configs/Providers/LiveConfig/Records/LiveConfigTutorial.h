/*
 * Describes one tutorial step: its identity, the mentor's text and position, and the hand hint. It
 * holds data only; the order of steps is not enforced here, and a list keeps the order of its JSON
 * array.
 */
#pragma once

#include <cstdint>
#include <string_view>
#include <string>

#include "game/Services/Configs/Providers/LiveConfig/Records/FeatureConfigurationRecord.h"

namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig {

// One tutorial step.
class LiveConfigTutorial final : public FeatureConfigurationRecord<LiveConfigTutorial> {
public:
    static constexpr std::string_view KEY = "TutorialConfig";
    static constexpr std::uint16_t VERSION = 2;

    int StepId = 0;
    std::string StepName;
    // The switches start as false, so a step whose JSON leaves out "IsActive" is read as inactive.
    bool IsActive = false;
    int MentorId = 0;
    float MentorYPos = 0.0F;
    std::string MentorText;
    bool IsNeedShowHand = false;
    float HandAnimInterval = 0.0F;
    bool ForceAction = false;

    template <class TRecord, class TVisitor>
    static void VisitMembers(TRecord& record, TVisitor&& visit) {
        visit("StepId", record.StepId);
        visit("StepName", record.StepName);
        // The three switches need a JSON boolean. One 0 or 1 in their place makes the list reader
        // leave out the whole step.
        visit("IsActive", record.IsActive);
        visit("MentorId", record.MentorId);
        visit("MentorYPos", record.MentorYPos);
        visit("MentorText", record.MentorText);
        visit("IsNeedShowHand", record.IsNeedShowHand);
        visit("HandAnimInterval", record.HandAnimInterval);
        visit("ForceAction", record.ForceAction);
    }
};

}  // namespace QuorvexGames::Ramfold::Services::Configs::Providers::LiveConfig
